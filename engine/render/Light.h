#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Engine {

// The sun: a directional light shining along its object's forward axis (+Z). The scene
// is lit by the brightest one that is enabled and active
class Light : public Behaviour {
public:
    static void Describe(FieldList<Light>& f);

    Color GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    // The way the light travels, in world space
    glm::vec3 Direction() const;

    // Null when the scene has no active directional light
    static Light* Sun();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color = Color::White;
    float m_intensity = 1.0f;
};

}  // namespace Engine
