#pragma once

#include <memory>

#include "engine/assets/Fields.h"
#include "engine/math/Color.h"
#include "engine/render/ImageEffect.h"

namespace Engine {
class Material;
class Shader;
}  // namespace Engine

namespace Game::Components {

// A light cool grade at the edges of the picture while slow motion runs, so it is felt and
// not only seen in the timing. It eases in and out over `_easeTime` of real time (never a
// flash); eased out, it asks for no pass, so outside slow motion it costs nothing
class SlowMotionGrade : public Engine::ImageEffect {
public:
    SlowMotionGrade();

    // 0 (none) to 1 (the full `_strength`)
    float Weight() const { return m_weight; }

    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination) override;
    bool ChangesImage() const override { return m_weight > 0.0f && _shader; }

    static void Describe(Engine::FieldList<SlowMotionGrade>& f);

protected:
    void Update() override;

private:
    const Engine::Shader* _shader = nullptr;
    Engine::Color _color{0.55f, 0.72f, 1.0f, 1.0f};
    float _strength = 0.35f;
    float _easeTime = 0.3f;
    std::shared_ptr<Engine::Material> m_material;
    float m_weight = 0.0f;
};

}  // namespace Game::Components
