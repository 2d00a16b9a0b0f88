#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/slicer/Slicer.h"

namespace Engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Game::Slicing {

// On a piece made by a cut: which of its sub-meshes holds the cut faces, so cutting the
// piece again puts the new faces there too, and the corners of its convex hull in its own
// axes, for its collider
class SlicedMesh : public Engine::Component {
public:
    int CrossSectionSubMesh() const { return m_crossSectionSubMesh; }
    const std::vector<glm::vec3>& HullVertices() const { return m_hullVertices; }

    void Set(int crossSectionSubMesh, std::vector<glm::vec3> hullVertices) {
        m_crossSectionSubMesh = crossSectionSubMesh;
        m_hullVertices = std::move(hullVertices);
    }

    static void Describe(Engine::FieldList<SlicedMesh>&) {}

private:
    int m_crossSectionSubMesh = -1;
    std::vector<glm::vec3> m_hullVertices;
};

// The two sides of one cut, waiting to become objects. Each side is taken once
class SlicedHull {
public:
    // Each returns a new object drawing one side's mesh (upper: the side the plane's normal
    // points to) with the cut renderer's materials and `crossSectionMaterial` on the cut face
    // (the renderer's first material when null), at the cut renderer's world pose and scale,
    // unparented, without physics. Null once that side was taken
    Engine::GameObject* CreateUpperHull(const Engine::GameObject& original,
                                        std::shared_ptr<Engine::Material> crossSectionMaterial);
    Engine::GameObject* CreateLowerHull(const Engine::GameObject& original,
                                        std::shared_ptr<Engine::Material> crossSectionMaterial);

    // Most corners of a piece's collider hull
    static constexpr int MaxHullVertices = 32;

private:
    friend std::optional<SlicedHull> Slice(const Engine::MeshRenderer& renderer, const glm::vec3& planePoint,
                                           const glm::vec3& planeNormal,
                                           const std::shared_ptr<Engine::Material>& crossSectionMaterial);

    Engine::GameObject* CreatePart(bool upper, const Engine::GameObject& original,
                                   std::shared_ptr<Engine::Material> crossSectionMaterial);

    std::shared_ptr<Engine::SliceResult> m_result;
    bool m_taken[2] = {false, false};
    int m_crossSectionSubMesh = 0;
    bool m_reusesCrossSection = false;  // the cut faces joined a sub-mesh drawn with that material
    std::vector<std::shared_ptr<Engine::Material>> m_materials;
    int m_layer = 0;
    glm::vec3 m_position{0.0f};
    glm::quat m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_scale{1.0f};
};

// Cuts the mesh `renderer` draws by a plane given in world space. The cut faces go to the
// piece's existing cut-face sub-mesh when the mesh was cut before, else to the sub-mesh drawn
// with `crossSectionMaterial` if the renderer has it, else to a new sub-mesh. None when the
// plane misses the mesh or there is no mesh
std::optional<SlicedHull> Slice(const Engine::MeshRenderer& renderer, const glm::vec3& planePoint,
                                const glm::vec3& planeNormal,
                                const std::shared_ptr<Engine::Material>& crossSectionMaterial);

// The slicer the game's cuts share (main thread), with its working memory kept between cuts
Engine::Slicer& SharedSlicer();

}  // namespace Game::Slicing
