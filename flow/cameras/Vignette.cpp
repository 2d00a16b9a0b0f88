#include "flow/cameras/Vignette.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/math/MathUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace Game::Components {

Vignette::Vignette() : _shader(Engine::Shader::Find("Vignette")) {}

Vignette::~Vignette() = default;

void Vignette::Describe(Engine::FieldList<Vignette>& f) {
    f.Field("_falloff", &Vignette::_falloff);
    f.Field("_shader", &Vignette::_shader);
    f.Field("_color", &Vignette::_color);
}

void Vignette::Awake() { SetEnabled(false); }

void Vignette::Init(std::shared_ptr<const Data::Configs::VignetteConfig> damageConfig,
                    std::shared_ptr<const Data::Configs::VignetteConfig> flashConfig,
                    std::shared_ptr<const Data::Configs::VignetteConfig> deathConfig) {
    _damageConfig = std::move(damageConfig);
    _flashConfig = std::move(flashConfig);
    _deathConfig = std::move(deathConfig);
}

const std::shared_ptr<const Data::Configs::VignetteConfig>& Vignette::ConfigOf(VignetteEffectType type) const {
    switch (type) {
        case VignetteEffectType::Damage: return _damageConfig;
        case VignetteEffectType::Flash: return _flashConfig;
        case VignetteEffectType::Death: return _deathConfig;
    }
    throw std::out_of_range("Vignette::PlayEffect: type " + std::to_string(int(type)) +
                            " is not a VignetteEffectType (Damage, Flash or Death)");
}

void Vignette::PlayEffect(VignetteEffectType type) {
    std::shared_ptr<const Data::Configs::VignetteConfig> config = ConfigOf(type);
    if (!config) {
        Engine::Log::Warning("VIGNETTE", "\"" + Name() + "\" has no " + std::string(Engine::EnumName(type)) +
                                             " effect to play; Init was not given one");
        return;
    }
    _color = config->color;
    SetEnabled(true);
    Engine::StartCoroutine(this, Play(std::move(config)));
}

Engine::Routine Vignette::Play(std::shared_ptr<const Data::Configs::VignetteConfig> config) {
    const float duration = config->duration, amount = config->amount;
    const float half = duration / 2.0f;
    float t = 0.0f;
    while (t < duration) {
        if (t < half) _falloff = Engine::Math::Clamp01(t / half) * amount;
        else if (!config->stayAfterPlaying) _falloff = amount - Engine::Math::Clamp01((t - half) / half) * amount;
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
    }
    if (!config->stayAfterPlaying) {
        _falloff = 0.0f;
        SetEnabled(false);
    }
}

void Vignette::OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination) {
    if (!_material) {
        if (!_shader) {
            if (!_reportedMissingShader)
                Engine::Log::Error("VIGNETTE", "\"" + Name() + "\" has no shader; the image passes through unchanged");
            _reportedMissingShader = true;
            Engine::Graphics::Blit(source, destination);
            return;
        }
        _material = std::make_shared<Engine::Material>(_shader, "Vignette (runtime)");
    }
    const Engine::Camera* camera = GetComponent<Engine::Camera>();
    float aspect = camera ? camera->Aspect() : float(source.Width()) / float(source.Height());
    _material->SetVector("_Aspect", glm::vec4(aspect, 1.0f, 0.0f, 0.0f));
    _material->SetFloat("_Falloff", _falloff);
    _material->SetColor("_Color", _color);
    Engine::Graphics::Blit(source, destination, _material.get());
}

}  // namespace Game::Components
