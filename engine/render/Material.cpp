#include "engine/render/Material.h"

#include <atomic>

#include "engine/platform/Log.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

uint32_t NextId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

const Shader* ShaderOrLit(std::string_view name) {
    if (const Shader* shader = Shader::Find(name)) return shader;
    Log::Error("MATERIAL", "Unknown shader \"" + std::string(name) + "\"; drawing with \"Lit\"");
    return Shader::Find("Lit");
}

}  // namespace

Material::Material(std::string_view shaderName, std::string name)
    : Material(ShaderOrLit(shaderName), std::move(name)) {}

Material::Material(const Shader* shader, std::string name)
    : m_name(std::move(name)), m_shader(shader ? shader : Shader::Find("Lit")), m_id(NextId()) {
    SetColor(Color::White);
}

Material::Material(const Material& other)
    : m_name(other.m_name),
      m_shader(other.m_shader),
      m_mainTexture(other.m_mainTexture),
      m_properties(other.m_properties),
      m_renderQueue(other.m_renderQueue),
      m_id(NextId()) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, const Color& color) {
    auto material = std::make_shared<Material>(shaderName);
    material->SetColor(color);
    return material;
}

void Material::SetShader(const Shader* shader) {
    if (shader) m_shader = shader;
}

void Material::SetVector(std::string_view name, const glm::vec4& value) {
    for (Property& p : m_properties)
        if (p.name == name) {
            p.value = value;
            return;
        }
    m_properties.push_back({std::string(name), value});
}

const Material::Property* Material::FindProperty(std::string_view name) const {
    for (const Property& p : m_properties)
        if (p.name == name) return &p;
    return nullptr;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Property* p = FindProperty(name);
    return p ? p->value.x : fallback;
}

Color Material::GetColor(std::string_view name, const Color& fallback) const {
    const Property* p = FindProperty(name);
    return p ? Color(p->value) : fallback;
}

glm::vec4 Material::GetVector(std::string_view name, const glm::vec4& fallback) const {
    const Property* p = FindProperty(name);
    return p ? p->value : fallback;
}

bool Material::HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }

int Material::GetRenderQueue() const { return m_renderQueue >= 0 ? m_renderQueue : m_shader->Queue(); }

}  // namespace Engine
