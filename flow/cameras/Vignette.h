#pragma once

#include <memory>

#include "core/config/VignetteConfig.h"
#include "engine/assets/Fields.h"
#include "engine/math/Color.h"
#include "engine/render/ImageEffect.h"
#include "engine/routine/Routine.h"
#include "flow/cameras/VignetteEffectType.h"

namespace Engine {
class Material;
class Shader;
}  // namespace Engine

namespace Game::Components {

// Tints the screen's edges in a short pulse, as an image effect of the camera on the same
// object. Off until the first effect plays
class Vignette : public Engine::ImageEffect {
public:
    Vignette();
    ~Vignette() override;

    void Init(std::shared_ptr<const Data::Configs::VignetteConfig> damageConfig,
              std::shared_ptr<const Data::Configs::VignetteConfig> flashConfig,
              std::shared_ptr<const Data::Configs::VignetteConfig> deathConfig);

    // Enables the effect and plays the pulse of that type in game time. Each call runs a pulse
    // of its own. A type outside the enum throws std::out_of_range naming "type"
    void PlayEffect(VignetteEffectType type);

    // The current strength, 0 (none) to the pulse's amount
    float Falloff() const { return _falloff; }
    const Engine::Color& TintColor() const { return _color; }

    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination) override;

    static void Describe(Engine::FieldList<Vignette>& f);

protected:
    void Awake() override;

private:
    Engine::Routine Play(std::shared_ptr<const Data::Configs::VignetteConfig> config);
    const std::shared_ptr<const Data::Configs::VignetteConfig>& ConfigOf(VignetteEffectType type) const;

    float _falloff = 0.5f;
    // A built-in shader named in the template; the vignette's own one unless it says otherwise
    const Engine::Shader* _shader = nullptr;
    Engine::Color _color = Engine::Color::Black;
    // Made from _shader on first use and never written to any file
    std::shared_ptr<Engine::Material> _material;
    std::shared_ptr<const Data::Configs::VignetteConfig> _damageConfig;
    std::shared_ptr<const Data::Configs::VignetteConfig> _flashConfig;
    std::shared_ptr<const Data::Configs::VignetteConfig> _deathConfig;
    bool _reportedMissingShader = false;
};

}  // namespace Game::Components
