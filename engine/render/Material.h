#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"

namespace Engine {

class Shader;
class Texture;

// A shader with its values: the main colour ("_Color"), the main texture, and any named
// float, colour or vector the shader reads ("_EmissionColor", "_Falloff", ...). Shared by the
// renderers that draw with it; objects that share a material are drawn together.
class Material {
public:
    // Unknown shaders fall back to "Lit" with an error logged
    explicit Material(std::string_view shaderName = "Lit", std::string name = "Material");
    explicit Material(const Shader* shader, std::string name = "Material");
    // A copy with its own identity (and so its own batch)
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    static std::shared_ptr<Material> Create(std::string_view shaderName, const Color& color);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const Shader& GetShader() const { return *m_shader; }
    void SetShader(const Shader* shader);

    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }
    // Null samples white
    const std::shared_ptr<Texture>& MainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { m_mainTexture = std::move(texture); }

    void SetFloat(std::string_view name, float value) { SetVector(name, glm::vec4(value, 0.0f, 0.0f, 0.0f)); }
    void SetColor(std::string_view name, const Color& color) { SetVector(name, color.ToVec4()); }
    void SetVector(std::string_view name, const glm::vec4& value);
    // Zero (or the fallback) for a property never set
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    Color GetColor(std::string_view name, const Color& fallback = Color::White) const;
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool HasProperty(std::string_view name) const;

    // The shader's queue unless set; see RenderQueue
    int GetRenderQueue() const;
    void SetRenderQueue(int queue) { m_renderQueue = queue; }

    // Unique per material, for sorting draws
    uint32_t Id() const { return m_id; }

    struct Property {
        std::string name;
        glm::vec4 value;
    };
    const std::vector<Property>& Properties() const { return m_properties; }

private:
    const Property* FindProperty(std::string_view name) const;

    std::string m_name;
    const Shader* m_shader;
    std::shared_ptr<Texture> m_mainTexture;
    std::vector<Property> m_properties;
    int m_renderQueue = -1;
    uint32_t m_id;
};

}  // namespace Engine
