#include "flow/scenery/PathRoad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/spline/Spline.h"
#include "flow/scenery/PathGeometry.h"

namespace Game::Scenery {
namespace {

// Metres; the road is culled piece by piece
constexpr float kTileSize = 24.0f;

enum class Face { Bottom, Side, Surface, KerbTop, KerbSide };

struct ProfileEdge {
    int a, b;
    Face face;
};

// A closed outline, counter-clockwise with x to the right and y up
struct Profile {
    std::vector<glm::vec2> points;
    std::vector<ProfileEdge> edges;
    // Convex pieces that tile the outline, for the end caps
    std::vector<std::vector<int>> capPieces;
};

Profile MakeProfile(const RoadShape& s) {
    float hw = s.width * 0.5f, t = s.thickness;
    Profile p;
    if (s.kerbWidth <= 0.0f || s.kerbWidth * 2.0f >= s.width) {
        p.points = {{-hw, -t}, {hw, -t}, {hw, 0.0f}, {-hw, 0.0f}};
        p.edges = {{0, 1, Face::Bottom}, {1, 2, Face::Side}, {2, 3, Face::Surface}, {3, 0, Face::Side}};
        p.capPieces = {{0, 1, 2, 3}};
        return p;
    }
    float e = s.kerbWidth, k = std::max(s.kerbHeight, 0.0f);
    p.points = {{-hw, -t}, {hw, -t}, {hw, k}, {hw - e, k}, {hw - e, 0.0f}, {-hw + e, 0.0f}, {-hw + e, k}, {-hw, k}};
    p.edges = {{0, 1, Face::Bottom},  {1, 2, Face::Side},     {2, 3, Face::KerbTop}, {3, 4, Face::KerbSide},
               {4, 5, Face::Surface}, {5, 6, Face::KerbSide}, {6, 7, Face::KerbTop}, {7, 0, Face::Side}};
    p.capPieces = {{0, 1, 4, 5}, {1, 2, 3, 4}, {5, 6, 7, 0}};
    return p;
}

bool OddBand(float distance, float length) { return length > 0.0f && int(std::floor(distance / length)) % 2 != 0; }

// One cross-section of the strip: where its outline lies in the world, and the way out of
// each edge
struct Ring {
    float distance = 0.0f;
    std::vector<glm::vec3> points;
    PathFrame frame;
};

class RoadMeshBuilder {
public:
    RoadMeshBuilder(const RoadShape& shape, const glm::mat4& worldToLocal)
        : m_shape(shape), m_profile(MakeProfile(shape)), m_worldToLocal(worldToLocal) {}

    void AddPiece(const Engine::Spline& path, float from, float to) {
        std::vector<float> distances = RingDistances(from, to);
        std::vector<Ring> rings;
        rings.reserve(distances.size());
        for (float d : distances) rings.push_back(MakeRing(path, d));
        for (size_t i = 0; i + 1 < rings.size(); ++i) AddSegment(rings[i], rings[i + 1]);
        AddCap(rings.front(), -rings.front().frame.forward);
        AddCap(rings.back(), rings.back().frame.forward);
    }

    std::shared_ptr<Engine::Mesh> Build() {
        auto mesh = std::make_shared<Engine::Mesh>("PathRoad");
        std::vector<uint32_t> indices(m_vertices.size());
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint32_t(i);
        mesh->SetVertices(std::move(m_vertices));
        mesh->SetNormals(std::move(m_normals));
        mesh->SetColors(std::move(m_colors));
        mesh->SetUVs(std::move(m_uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }

private:
    // Every band and stripe boundary, and even steps no longer than the spacing between two
    // boundaries, so a colour change falls exactly between two sections and no section is a
    // sliver
    std::vector<float> RingDistances(float from, float to) const {
        std::vector<float> breaks = {from, to};
        for (float length : {m_shape.bandLength, m_shape.kerbStripeLength}) {
            if (length <= 0.0f) continue;
            for (float b = std::ceil(from / length) * length; b < to; b += length) breaks.push_back(b);
        }
        std::sort(breaks.begin(), breaks.end());
        std::vector<float> d = {from};
        float spacing = std::max(m_shape.sampleSpacing, 0.05f);
        for (size_t i = 1; i < breaks.size(); ++i) {
            float a = d.back(), b = breaks[i];
            if (b - a < 1e-3f) continue;
            int steps = std::max(1, int(std::ceil((b - a) / spacing)));
            for (int k = 1; k <= steps; ++k) d.push_back(a + (b - a) * float(k) / float(steps));
        }
        return d;
    }

    Ring MakeRing(const Engine::Spline& path, float distance) const {
        Ring ring;
        ring.distance = distance;
        Engine::CurveSample sample = path.GetSampleAtDistance(distance);
        ring.frame = FrameOf(sample);
        glm::vec3 centre =
            sample.location + ring.frame.right * m_shape.lateralOffset + ring.frame.up * m_shape.verticalOffset;
        for (const glm::vec2& p : m_profile.points)
            ring.points.push_back(centre + ring.frame.right * p.x + ring.frame.up * p.y);
        return ring;
    }

    Engine::Color ColorOf(Face face, float distance) const {
        switch (face) {
            case Face::Surface: return OddBand(distance, m_shape.bandLength) ? m_shape.bandColor : m_shape.surfaceColor;
            case Face::KerbTop:
            case Face::KerbSide:
                return OddBand(distance, m_shape.kerbStripeLength) ? m_shape.kerbStripeColor : m_shape.kerbColor;
            default: return m_shape.sideColor;
        }
    }

    void AddSegment(const Ring& r0, const Ring& r1) {
        float middle = 0.5f * (r0.distance + r1.distance);
        float tiling = std::max(m_shape.uvTiling, 1e-3f);
        float v0 = r0.distance / tiling, v1 = r1.distance / tiling;
        for (const ProfileEdge& edge : m_profile.edges) {
            glm::vec2 a2 = m_profile.points[size_t(edge.a)], b2 = m_profile.points[size_t(edge.b)];
            glm::vec2 out2 = glm::normalize(glm::vec2(b2.y - a2.y, a2.x - b2.x));
            glm::vec3 out = r0.frame.right * out2.x + r0.frame.up * out2.y;
            float ua = UAcross(edge.face, a2), ub = UAcross(edge.face, b2);
            Engine::Color color = ColorOf(edge.face, middle);
            const glm::vec3 &a0 = r0.points[size_t(edge.a)], &b0 = r0.points[size_t(edge.b)];
            const glm::vec3 &a1 = r1.points[size_t(edge.a)], &b1 = r1.points[size_t(edge.b)];
            Triangle({a0, b0, b1}, {glm::vec2(ua, v0), glm::vec2(ub, v0), glm::vec2(ub, v1)}, color, out);
            Triangle({a0, b1, a1}, {glm::vec2(ua, v0), glm::vec2(ub, v1), glm::vec2(ua, v1)}, color, out);
        }
    }

    float UAcross(Face face, glm::vec2 p) const {
        if (face == Face::Side || face == Face::KerbSide)
            return (p.y + m_shape.thickness) / std::max(m_shape.thickness + m_shape.kerbHeight, 1e-3f);
        return m_shape.width > 0.0f ? p.x / m_shape.width + 0.5f : 0.0f;
    }

    void AddCap(const Ring& ring, const glm::vec3& out) {
        for (const std::vector<int>& piece : m_profile.capPieces)
            for (size_t i = 1; i + 1 < piece.size(); ++i) {
                std::array<glm::vec3, 3> corners = {ring.points[size_t(piece[0])], ring.points[size_t(piece[i])],
                                                    ring.points[size_t(piece[i + 1])]};
                Triangle(corners, {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)}, m_shape.sideColor, out);
            }
    }

    // Wound so that its normal leaves the strip on the side of `out`
    void Triangle(std::array<glm::vec3, 3> p, std::array<glm::vec2, 3> uv, const Engine::Color& color,
                  const glm::vec3& out) {
        glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (glm::dot(n, n) < 1e-12f) return;
        if (glm::dot(n, out) < 0.0f) {
            std::swap(p[1], p[2]);
            std::swap(uv[1], uv[2]);
        }
        for (glm::vec3& q : p) q = glm::vec3(m_worldToLocal * glm::vec4(q, 1.0f));
        glm::vec3 local = glm::cross(p[1] - p[0], p[2] - p[0]);
        // A mirroring transform turns the triangle inside out: wind it back
        if (glm::determinant(glm::mat3(m_worldToLocal)) < 0.0f) {
            std::swap(p[1], p[2]);
            std::swap(uv[1], uv[2]);
            local = -local;
        }
        glm::vec3 normal = glm::normalize(local);
        Engine::Color32 c(color);
        for (int i = 0; i < 3; ++i) {
            m_vertices.push_back(p[size_t(i)]);
            m_normals.push_back(normal);
            m_colors.push_back(c);
            m_uvs.push_back(uv[size_t(i)]);
        }
    }

    const RoadShape& m_shape;
    Profile m_profile;
    glm::mat4 m_worldToLocal;
    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec3> m_normals;
    std::vector<Engine::Color32> m_colors;
    std::vector<glm::vec2> m_uvs;
};

}  // namespace

void RoadShape::Describe(Engine::FieldList<RoadShape>& f) {
    f.Field("width", &RoadShape::width);
    f.Field("thickness", &RoadShape::thickness);
    f.Field("kerbWidth", &RoadShape::kerbWidth);
    f.Field("kerbHeight", &RoadShape::kerbHeight);
    f.Field("lateralOffset", &RoadShape::lateralOffset);
    f.Field("verticalOffset", &RoadShape::verticalOffset);
    f.Field("start", &RoadShape::start);
    f.Field("end", &RoadShape::end);
    f.Field("sampleSpacing", &RoadShape::sampleSpacing);
    f.Field("uvTiling", &RoadShape::uvTiling);
    f.Field("dashLength", &RoadShape::dashLength);
    f.Field("gapLength", &RoadShape::gapLength);
    f.Field("surfaceColor", &RoadShape::surfaceColor);
    f.Field("bandColor", &RoadShape::bandColor);
    f.Field("bandLength", &RoadShape::bandLength);
    f.Field("kerbColor", &RoadShape::kerbColor);
    f.Field("kerbStripeColor", &RoadShape::kerbStripeColor);
    f.Field("kerbStripeLength", &RoadShape::kerbStripeLength);
    f.Field("sideColor", &RoadShape::sideColor);
}

std::shared_ptr<Engine::Mesh> BuildRoadMesh(const Engine::Spline& path, const RoadShape& shape,
                                            const glm::mat4& worldToLocal) {
    RoadMeshBuilder builder(shape, worldToLocal);
    float length = path.Length();
    float from = std::clamp(shape.start, 0.0f, length);
    float to = shape.end > 0.0f ? std::min(shape.end, length) : length + shape.end;
    if (path.Curves().empty() || shape.width <= 0.0f || to - from < 1e-3f) return builder.Build();
    if (shape.dashLength > 0.0f && shape.gapLength > 0.0f) {
        for (float d = from; d < to - 1e-3f; d += shape.dashLength + shape.gapLength)
            builder.AddPiece(path, d, std::min(d + shape.dashLength, to));
    } else {
        builder.AddPiece(path, from, to);
    }
    return builder.Build();
}

void PathRoad::Describe(Engine::FieldList<PathRoad>& f) {
    f.Field("m_path", &PathRoad::m_path).Required();
    f.Field("m_material", &PathRoad::m_material);
    f.Field("m_shape", &PathRoad::m_shape);
    f.Field("m_solid", &PathRoad::m_solid);
    f.Field("m_solidStep", &PathRoad::m_solidStep);
}

void PathRoad::Awake() { Rebuild(); }

void PathRoad::Rebuild() {
    Engine::Spline* path = m_path.Get();
    if (!path) {
        Engine::Log::Warning("SCENERY", "PathRoad on \"" + GetGameObject()->Name() + "\" has no path");
        return;
    }
    Engine::GameObject* go = GetGameObject();
    auto* filter = go->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = go->AddComponent<Engine::MeshFilter>();
    std::shared_ptr<Engine::Mesh> mesh = BuildRoadMesh(*path, m_shape, GetTransform()->WorldToLocalMatrix());
    // In pieces along its length, so a frame draws the stretch in view
    Engine::Meshes::SplitIntoTiles(*mesh, kTileSize);
    filter->SetMesh(std::move(mesh));
    auto* renderer = go->GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<Engine::MeshRenderer>();
    if (m_material) renderer->SetSharedMaterial(m_material);
    else if (!renderer->SharedMaterial())
        renderer->SetSharedMaterial(Engine::Material::Create("Lit", Engine::Color::White));
    if (m_solid) BuildGround(*path);
}

void PathRoad::BuildGround(const Engine::Spline& path) {
    Engine::GameObject* go = GetGameObject();
    for (Engine::Transform* child : go->GetTransform()->Children())
        if (child->GetGameObject()->Name() == "Ground") Engine::Object::Destroy(child->GetGameObject());
    float length = path.Length();
    float start = std::clamp(m_shape.start, 0.0f, length);
    float end = m_shape.end > 0.0f ? std::min(m_shape.end, length) : length + m_shape.end;
    if (!(end > start)) return;
    float step = std::max(m_solidStep, 0.25f);
    Engine::GameObject* ground = Engine::GameObject::Create("Ground", go->GetTransform());
    ground->SetLayer(go->Layer());
    const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
    for (float from = start; from < end; from += step) {
        float to = std::min(from + step, end);
        Engine::CurveSample middle = path.GetSampleAtDistance(0.5f * (from + to));
        glm::quat rotation = middle.Rotation();
        glm::vec3 up = rotation * worldUp;
        glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
        glm::vec3 top = middle.location + right * m_shape.lateralOffset + up * m_shape.verticalOffset;
        Engine::GameObject* piece = Engine::GameObject::Create("Piece", ground->GetTransform());
        piece->SetLayer(go->Layer());
        piece->GetTransform()->SetPositionAndRotation(top - up * (m_shape.thickness * 0.5f), rotation);
        auto* box = piece->AddComponent<Engine::BoxCollider>();
        // A little longer than its stretch, so neighbouring boxes leave no seam to catch on
        box->SetSize({m_shape.width, std::max(m_shape.thickness, 0.05f), (to - from) + 0.1f});
    }
}

}  // namespace Game::Scenery
