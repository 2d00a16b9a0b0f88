#include "flow/scenery/PathScatter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Log.h"
#include "engine/platform/Rng.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "flow/scenery/PathGeometry.h"
#include "flow/scenery/PathTerrain.h"

namespace Game::Scenery {
namespace {

// Scatters that would fill a level with more props than this are cut short, logged
constexpr size_t kMaxPlacements = 400;

}  // namespace

void PathScatter::Describe(Engine::FieldList<PathScatter>& f) {
    f.Field("m_path", &PathScatter::m_path).Required();
    f.Field("m_terrain", &PathScatter::m_terrain);
    f.Field("m_meshes", &PathScatter::m_meshes).Required();
    f.Field("m_materials", &PathScatter::m_materials);
    f.Field("m_start", &PathScatter::m_start);
    f.Field("m_end", &PathScatter::m_end);
    f.Field("m_spacing", &PathScatter::m_spacing);
    f.Field("m_spacingJitter", &PathScatter::m_spacingJitter);
    f.Field("m_side", &PathScatter::m_side);
    f.Field("m_minOffset", &PathScatter::m_minOffset);
    f.Field("m_maxOffset", &PathScatter::m_maxOffset);
    f.Field("m_minScale", &PathScatter::m_minScale);
    f.Field("m_maxScale", &PathScatter::m_maxScale);
    f.Field("m_scale", &PathScatter::m_scale);
    f.Field("m_heightOffset", &PathScatter::m_heightOffset);
    f.Field("m_rotation", &PathScatter::m_rotation);
    f.Field("m_randomYaw", &PathScatter::m_randomYaw);
    f.Field("m_maxTilt", &PathScatter::m_maxTilt);
    f.Field("m_followPath", &PathScatter::m_followPath);
    f.Field("m_clearance", &PathScatter::m_clearance);
    f.Field("m_seed", &PathScatter::m_seed);
}

std::vector<ScatterPlacement> PathScatter::Placements() const {
    std::vector<ScatterPlacement> out;
    const Engine::Spline* path = m_path.Get();
    if (!path || m_meshes.empty() || path->Curves().empty()) return out;
    const PathTerrain* terrain = m_terrain.Get();
    float length = path->Length();
    float from = std::clamp(m_start, 0.0f, length);
    float to = m_end > 0.0f ? std::min(m_end, length) : length + m_end;
    float spacing = std::max(m_spacing, 0.25f);
    PathPolyline polyline;
    if (m_clearance > 0.0f) polyline = PathPolyline(*path, 1.0f);
    Engine::Rng rng(m_seed);
    int index = 0;
    for (float d = from; d <= to + 1e-3f && out.size() < kMaxPlacements; d += spacing, ++index) {
        float at = std::clamp(d + rng.Range(-0.5f, 0.5f) * m_spacingJitter * spacing, from, to);
        Engine::CurveSample sample = path->GetSampleAtDistance(at);
        PathFrame frame = LevelFrameOf(sample);
        std::vector<float> sides;
        switch (m_side) {
            case ScatterSide::Both: sides = {-1.0f, 1.0f}; break;
            case ScatterSide::Left: sides = {-1.0f}; break;
            case ScatterSide::Right: sides = {1.0f}; break;
            case ScatterSide::Alternate: sides = {index % 2 == 0 ? -1.0f : 1.0f}; break;
            case ScatterSide::Random: sides = {rng.Value() < 0.5f ? -1.0f : 1.0f}; break;
        }
        for (float side : sides) {
            ScatterPlacement p;
            float offset = rng.Range(m_minOffset, m_maxOffset);
            p.position = sample.location + frame.right * (side * offset);
            p.meshIndex = rng.Range(0, int(m_meshes.size()));
            float scale = rng.Range(m_minScale, m_maxScale);
            p.scale = m_scale * scale;
            float yaw = m_randomYaw ? rng.Range(0.0f, 360.0f) : 0.0f;
            glm::vec2 tilt = rng.InsideUnitCircle() * m_maxTilt;
            if (m_clearance > 0.0f && polyline.Nearest({p.position.x, p.position.z}).distance < m_clearance) continue;
            glm::quat facing =
                m_randomYaw ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : Engine::Math::LookRotation(frame.forward);
            p.rotation = facing * Engine::Math::Euler(tilt.x, yaw, tilt.y) * Engine::Math::Euler(m_rotation);
            if (terrain && !m_followPath) p.position.y = terrain->HeightAt({p.position.x, p.position.z});
            p.position.y += m_heightOffset;
            out.push_back(p);
        }
    }
    if (out.size() >= kMaxPlacements)
        Engine::Log::Warning("SCENERY", "PathScatter on \"" + GetGameObject()->Name() + "\" stopped at " +
                                            std::to_string(kMaxPlacements) + " props");
    return out;
}

void PathScatter::Awake() {
    if (!m_path) {
        Engine::Log::Warning("SCENERY", "PathScatter on \"" + GetGameObject()->Name() + "\" has no path");
        return;
    }
    std::vector<ScatterPlacement> placements = Placements();
    std::vector<std::shared_ptr<Engine::Material>> materials = m_materials;
    if (materials.empty()) materials.push_back(Engine::Material::Create("Lit", Engine::Color::White));
    Engine::Transform* parent = GetTransform();
    for (size_t i = 0; i < placements.size(); ++i) {
        const ScatterPlacement& p = placements[i];
        const auto& mesh = m_meshes[size_t(p.meshIndex)];
        if (!mesh) continue;
        // Object paths use "/", so the kit's prefix stays out of the name
        const std::string& meshName = mesh->Name();
        Engine::GameObject* go = Engine::GameObject::Create(meshName.substr(meshName.rfind('/') + 1), parent);
        Engine::Transform* t = go->GetTransform();
        t->SetPositionAndRotation(p.position, p.rotation);
        t->SetLocalScale(p.scale);
        go->AddComponent<Engine::MeshFilter>()->SetMesh(mesh);
        go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(materials);
    }
}

}  // namespace Game::Scenery
