#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

void Renderer::Describe(FieldList<Renderer>& f) { f.Field("m_materials", &Renderer::m_materials); }

float Renderer::DistanceTo(const glm::vec3& point) const {
    Bounds box = WorldBounds();
    return glm::distance(point, box.ClosestPoint(point));
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) m_materials.push_back(std::move(material));
    else m_materials[0] = std::move(material);
    m_ownsFirstMaterial = false;
}

Material* Renderer::GetMaterial() {
    if (m_materials.empty()) m_materials.push_back(std::make_shared<Material>("Lit"));
    else if (!m_ownsFirstMaterial && m_materials[0]) m_materials[0] = std::make_shared<Material>(*m_materials[0]);
    else if (!m_materials[0]) m_materials[0] = std::make_shared<Material>("Lit");
    m_ownsFirstMaterial = true;
    return m_materials[0].get();
}

void Renderer::OnEnable() { RenderWorld::Add(this); }
void Renderer::OnDisable() { RenderWorld::Remove(this); }

}  // namespace Engine
