#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Geometry.h"
#include "engine/render/MaterialAsset.h"

namespace Engine {

class Material;
class DrawList;
struct CameraView;

// Base of everything that draws in the world: its materials, its enabled flag, and the
// draws it hands each camera. Drawn while enabled and active, by the cameras whose culling
// mask has its object's layer. Subclasses that override OnEnable or OnDisable call these.
class Renderer : public Behaviour {
public:
    static void Describe(FieldList<Renderer>& f);

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { m_materials = std::move(materials); }
    // The first material, or null
    std::shared_ptr<Material> SharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use; changing it changes
    // this renderer only (which then no longer draws together with the others)
    Material* GetMaterial();

    // Where it draws in world space this frame
    virtual Bounds WorldBounds() const = 0;
    // Metres from `point` to the nearest of what it draws (0 inside); its box unless a kind
    // knows better
    virtual float DistanceTo(const glm::vec3& point) const;

    // Engine side: adds this frame's draws for one camera
    virtual void Submit(const CameraView& view, DrawList& list) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<std::shared_ptr<Material>> m_materials;

private:
    friend class RenderWorld;
    bool m_ownsFirstMaterial = false;
    int m_worldIndex = -1;
};

}  // namespace Engine
