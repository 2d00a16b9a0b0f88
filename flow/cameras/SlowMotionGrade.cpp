/*
 * Blends a colour tint over the camera's picture while slow motion is on. Update moves a linear
 * weight between 0 and 1, and OnRenderImage shapes that weight into the strength passed to the
 * shader. At weight 0 the picture is copied through unchanged.
 */
#include "flow/cameras/SlowMotionGrade.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "core/timescale/TimeScaleManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

namespace Game::Components {

// The vignette's pass: it tints the rim of the picture towards a colour
SlowMotionGrade::SlowMotionGrade() : _shader(Engine::Shader::Find("Vignette")) {}

void SlowMotionGrade::Describe(Engine::FieldList<SlowMotionGrade>& f) {
    f.Field("_shader", &SlowMotionGrade::_shader);
    f.Field("_color", &SlowMotionGrade::_color);
    f.Field("_strength", &SlowMotionGrade::_strength);
    f.Field("_easeTime", &SlowMotionGrade::_easeTime);
}

void SlowMotionGrade::Update() {
    auto* timeScale = Helpers::TimeScaleManager::Instance();
    const float target = timeScale && timeScale->IsSlowMotionEnabled() ? 1.0f : 0.0f;
    // Unscaled time keeps the ease from being stretched by the slow motion it signals. With an
    // _easeTime of 0.3 and frames of 0.03 s the step is 0.1, so ten frames cover it; zero or less
    // switches at once.
    const float step = _easeTime > 0.0f ? Engine::Time::UnscaledDeltaTime() / _easeTime : 1.0f;
    m_weight = target > m_weight ? std::min(m_weight + step, target) : std::max(m_weight - step, target);
}

void SlowMotionGrade::OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination) {
    if (m_weight <= 0.0f || !_shader) {
        Engine::Graphics::Blit(source, destination);
        return;
    }
    if (!m_material) m_material = std::make_shared<Engine::Material>(_shader, "SlowMotionGrade (runtime)");
    const Engine::Camera* camera = GetComponent<Engine::Camera>();
    float aspect = camera ? camera->Aspect() : float(source.Width()) / float(source.Height());
    // Smooth at both ends of the ease
    const float eased = m_weight * m_weight * (3.0f - 2.0f * m_weight);
    m_material->SetVector("_Aspect", glm::vec4(aspect, 1.0f, 0.0f, 0.0f));
    // A weight of 0.25 eases to 0.0625 * 2.5, about 0.156, which at a _strength of 0.35 gives a
    // falloff of about 0.055.
    m_material->SetFloat("_Falloff", eased * _strength);
    m_material->SetColor("_Color", _color);
    Engine::Graphics::Blit(source, destination, m_material.get());
}

}  // namespace Game::Components
