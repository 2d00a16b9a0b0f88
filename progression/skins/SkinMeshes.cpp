#include "progression/skins/SkinMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"

namespace Game::Skins {
namespace {

using Engine::Color;
using Engine::Mesh;
namespace Meshes = Engine::Meshes;

constexpr float kPi = 3.14159265358979f;
constexpr int kHilt = 0;
constexpr int kBlade = 1;

glm::mat4 Place(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(Engine::Math::Euler(euler)) *
           glm::scale(glm::mat4(1.0f), scale);
}

struct Part {
    std::shared_ptr<Mesh> mesh;
    glm::mat4 transform{1.0f};
    int subMesh = kHilt;
    Color color = Color::White;
};

// The parts merged into one mesh, the hilt's in sub-mesh 0 and the blade's in sub-mesh 1
std::shared_ptr<Mesh> Compose(const std::vector<Part>& parts) {
    std::vector<std::vector<Meshes::MeshPart>> grouped(2);
    for (const Part& p : parts) grouped[size_t(p.subMesh)].push_back({p.mesh, p.transform, p.color});
    return Meshes::MergeSubMeshes(grouped, "Skin");
}

// Flat-shaded triangles, each turned to face away from a point inside the solid
class FlatFaces {
public:
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& inside) {
        glm::vec3 n = glm::cross(b - a, c - a);
        float area = glm::length(n);
        if (area < 1e-10f) return;
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        n /= area;
        for (const glm::vec3& p : {a, b, c}) {
            m_indices.push_back(uint32_t(m_vertices.size()));
            m_vertices.push_back(p);
            m_normals.push_back(n);
        }
    }
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& inside) {
        Triangle(a, b, c, inside);
        Triangle(a, c, d, inside);
    }
    std::shared_ptr<Mesh> Build() {
        auto mesh = std::make_shared<Mesh>("Blade");
        mesh->SetVertices(std::move(m_vertices));
        mesh->SetNormals(std::move(m_normals));
        mesh->SetTriangles(std::move(m_indices));
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    std::vector<glm::vec3> m_vertices, m_normals;
    std::vector<uint32_t> m_indices;
};

// A blade as a run of cross-sections up +Y. A double-edged section is a diamond with both
// edges sharp and a ridge down each face; a single-edged one is a wedge, its flat spine on
// the left (-X) and its edge on the right
enum class Section { Diamond, Wedge };

struct Station {
    float y;
    float left;          // x of the left edge (or the spine)
    float right;         // x of the right edge
    float thickness;     // half the thickness at the ridge (or the spine)
    float ridge = 0.0f;  // x of the ridge of a diamond section
};

std::vector<glm::vec3> Ring(const Station& s, Section section) {
    if (section == Section::Wedge)
        return {{s.right, s.y, 0.0f}, {s.left, s.y, s.thickness}, {s.left, s.y, -s.thickness}};
    return {{s.right, s.y, 0.0f}, {s.ridge, s.y, s.thickness}, {s.left, s.y, 0.0f}, {s.ridge, s.y, -s.thickness}};
}

glm::vec3 Centroid(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& p : points) sum += p;
    return sum / float(points.size());
}

// Closed: a flat bottom, the sides between neighbouring sections, and either a point at
// `tip` or a flat top
std::shared_ptr<Mesh> ProfileBlade(const std::vector<Station>& stations, Section section,
                                   std::optional<glm::vec3> tip) {
    FlatFaces faces;
    std::vector<std::vector<glm::vec3>> rings;
    for (const Station& s : stations) rings.push_back(Ring(s, section));
    const size_t sides = rings[0].size();

    const glm::vec3 bottom = Centroid(rings.front());
    for (size_t k = 1; k + 1 < sides; ++k)
        faces.Triangle(rings[0][0], rings[0][k], rings[0][k + 1], bottom + glm::vec3(0, 0.01f, 0));
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        std::vector<glm::vec3> both = rings[i];
        both.insert(both.end(), rings[i + 1].begin(), rings[i + 1].end());
        const glm::vec3 inside = Centroid(both);
        for (size_t k = 0; k < sides; ++k) {
            size_t j = (k + 1) % sides;
            faces.Quad(rings[i][k], rings[i][j], rings[i + 1][j], rings[i + 1][k], inside);
        }
    }
    const std::vector<glm::vec3>& last = rings.back();
    const glm::vec3 top = Centroid(last);
    if (tip) {
        for (size_t k = 0; k < sides; ++k) faces.Triangle(last[k], last[(k + 1) % sides], *tip, top);
    } else {
        for (size_t k = 1; k + 1 < sides; ++k)
            faces.Triangle(last[0], last[k], last[k + 1], top - glm::vec3(0, 0.01f, 0));
    }
    return faces.Build();
}

// Short bars along a curve of the hilt (a knuckle bow, a swept guard)
void AddBar(std::vector<Part>& parts, const std::function<glm::vec2(float)>& curve, int pieces, float size,
            const Color& color) {
    for (int i = 0; i < pieces; ++i) {
        glm::vec2 a = curve(float(i) / float(pieces)), b = curve(float(i + 1) / float(pieces));
        glm::vec2 d = b - a;
        float length = glm::length(d);
        float angle = -std::atan2(d.x, d.y) * 180.0f / kPi;
        parts.push_back({Meshes::Box({size, length + size * 0.5f, size}),
                         Place(glm::vec3((a + b) * 0.5f, 0.0f), {0, 0, angle}), kHilt, color});
    }
}

// A grip of the given length up from the origin, with a few rings of wrap
void AddGrip(std::vector<Part>& parts, float length, float radius, const Color& color, int segments = 8) {
    parts.push_back({Meshes::Cylinder(radius, length, segments), Place({0, length * 0.5f, 0}), kHilt, color});
}

void AddWraps(std::vector<Part>& parts, float length, float radius, int count, const Color& color) {
    for (int i = 1; i <= count; ++i)
        parts.push_back({Meshes::Cylinder(radius * 1.12f, 0.012f, 8),
                         Place({0, length * float(i) / float(count + 1), 0}), kHilt, color});
}

const Color kGold{0.85f, 0.65f, 0.2f};
const Color kBrass{0.78f, 0.6f, 0.28f};
const Color kSilver{0.78f, 0.8f, 0.85f};
const Color kDarkSteel{0.36f, 0.37f, 0.42f};

// The default skin, as the sword was first drawn: a straight katana with a thin round guard
std::shared_ptr<Mesh> Katana() {
    const float grip = 0.26f;
    return Compose({
        {Meshes::Cylinder(0.02f, grip, 8), Place({0, grip * 0.5f, 0}), kHilt, Color(0.16f, 0.12f, 0.14f)},
        {Meshes::Sphere(0.026f, 8, 4), Place({0, -0.01f, 0}), kHilt, Color(0.72f, 0.55f, 0.18f)},
        {Meshes::Cylinder(0.05f, 0.016f, 12), Place({0, grip + 0.008f, 0}), kHilt, Color(0.72f, 0.55f, 0.18f)},
        {Meshes::SwordBlade({1.25f, 0.07f, 0.018f, 0.2f}), Place({0, grip + 0.016f, 0}), kBlade,
         Color(0.8f, 0.84f, 0.92f)},
    });
}

// A butcher's blade: short, as wide as a hand, square at the top, with a dark spine
std::shared_ptr<Mesh> Cleaver() {
    const float grip = 0.22f, base = grip + 0.04f, top = base + 0.9f;
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.024f, Color(0.45f, 0.28f, 0.15f));
    parts.push_back({Meshes::Cylinder(0.03f, 0.02f, 8), Place({0, 0.0f, 0}), kHilt, kDarkSteel});
    parts.push_back({Meshes::Box({0.07f, 0.04f, 0.05f}), Place({0.0f, grip + 0.02f, 0}), kHilt, kDarkSteel});
    parts.push_back({ProfileBlade({{base, -0.035f, 0.19f, 0.014f},
                                   {top - 0.12f, -0.035f, 0.21f, 0.013f},
                                   {top, -0.035f, 0.17f, 0.012f}},
                                  Section::Wedge, std::nullopt),
                     glm::mat4(1.0f), kBlade, Color(0.72f, 0.74f, 0.78f)});
    parts.push_back({Meshes::Box({0.014f, top - base, 0.032f}), Place({-0.035f, (base + top) * 0.5f, 0}), kBlade,
                     Color(0.25f, 0.25f, 0.28f)});
    // A hanging hole near the top of the blade, as a dark ring on both faces
    parts.push_back({Meshes::Cylinder(0.022f, 0.03f, 10), Place({0.13f, top - 0.09f, 0}, {90, 0, 0}), kBlade,
                     Color(0.12f, 0.12f, 0.14f)});
    return Compose(parts);
}

// A blade that curves back and widens towards its point, under a gold cross-guard
std::shared_ptr<Mesh> Scimitar() {
    const float grip = 0.22f, base = grip + 0.03f, length = 1.15f;
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.022f, Color(0.35f, 0.1f, 0.08f));
    AddWraps(parts, grip, 0.022f, 3, kGold);
    parts.push_back({Meshes::Sphere(0.03f, 8, 4), Place({0, -0.012f, 0}), kHilt, kGold});
    parts.push_back({Meshes::Box({0.22f, 0.03f, 0.05f}), Place({0, grip + 0.015f, 0}), kHilt, kGold});
    for (float side : {-1.0f, 1.0f})
        parts.push_back({Meshes::Sphere(0.024f, 8, 4), Place({side * 0.11f, grip + 0.025f, 0}), kHilt, kGold});
    std::vector<Station> stations;
    const int count = 12;
    for (int i = 0; i <= count; ++i) {
        float t = float(i) / float(count);
        float centre = -0.26f * t * t;
        float width = 0.055f + 0.045f * std::sin(kPi * t * 0.85f);
        stations.push_back({base + length * t, centre - width * 0.35f, centre + width * 0.65f, 0.013f});
    }
    parts.push_back({ProfileBlade(stations, Section::Wedge, glm::vec3(-0.3f, base + length + 0.1f, 0.0f)),
                     glm::mat4(1.0f), kBlade, Color(0.84f, 0.86f, 0.9f)});
    return Compose(parts);
}

// Ice: a jagged crystal blade over a guard of icicles
std::shared_ptr<Mesh> FrostBlade() {
    const float grip = 0.24f, base = grip + 0.03f;
    const Color ice(0.65f, 0.85f, 1.0f);
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.022f, Color(0.75f, 0.88f, 0.95f), 6);
    parts.push_back({Meshes::Sphere(0.032f, 6, 3), Place({0, -0.015f, 0}), kHilt, ice});
    parts.push_back({Meshes::Sphere(0.04f, 6, 3), Place({0, grip + 0.01f, 0}), kHilt, ice});
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back({Meshes::Cone(0.026f, 0.16f, 5), Place({side * 0.08f, grip + 0.04f, 0}, {0, 0, -side * 62.0f}),
                         kHilt, ice});
        parts.push_back({Meshes::Cone(0.018f, 0.1f, 5), Place({side * 0.05f, grip - 0.02f, 0}, {0, 0, -side * 120.0f}),
                         kHilt, ice});
    }
    const float widths[] = {0.05f, 0.075f, 0.055f, 0.088f, 0.06f, 0.082f, 0.052f, 0.068f, 0.042f};
    std::vector<Station> stations;
    for (int i = 0; i < 9; ++i) {
        float w = widths[i];
        stations.push_back({base + 0.13f * float(i), -w * 0.5f, w * 0.5f, 0.02f});
    }
    parts.push_back({ProfileBlade(stations, Section::Diamond, glm::vec3(0, base + 0.13f * 8 + 0.2f, 0)),
                     glm::mat4(1.0f), kBlade, Color(0.72f, 0.9f, 1.0f)});
    return Compose(parts);
}

// A slim cavalry blade with a brass knuckle bow round the grip
std::shared_ptr<Mesh> Sabre() {
    const float grip = 0.2f, base = grip + 0.025f, length = 1.25f;
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.02f, Color(0.08f, 0.08f, 0.1f));
    AddWraps(parts, grip, 0.02f, 4, kBrass);
    parts.push_back({Meshes::Sphere(0.024f, 8, 4), Place({0, -0.008f, 0}), kHilt, kBrass});
    parts.push_back({Meshes::Box({0.12f, 0.022f, 0.04f}), Place({0.0f, grip + 0.012f, 0}), kHilt, kBrass});
    AddBar(
        parts, [grip](float s) { return glm::vec2(0.05f + 0.05f * std::sin(kPi * s), grip * (1.0f - s)); }, 7, 0.014f,
        kBrass);
    std::vector<Station> stations;
    for (int i = 0; i <= 8; ++i) {
        float t = float(i) / 8.0f;
        float centre = -0.08f * t * t;
        float width = 0.046f - 0.008f * t;
        stations.push_back({base + length * t, centre - width * 0.3f, centre + width * 0.7f, 0.01f});
    }
    parts.push_back({ProfileBlade(stations, Section::Wedge, glm::vec3(-0.095f, base + length + 0.12f, 0.0f)),
                     glm::mat4(1.0f), kBlade, Color(0.88f, 0.9f, 0.93f)});
    return Compose(parts);
}

// The katana in gold, with a red grip and a black square guard; its blade is curved
std::shared_ptr<Mesh> GoldenKatana() {
    const float grip = 0.27f, base = grip + 0.02f, length = 1.2f;
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.021f, Color(0.62f, 0.08f, 0.08f));
    AddWraps(parts, grip, 0.021f, 5, Color(0.08f, 0.08f, 0.08f));
    parts.push_back({Meshes::Sphere(0.026f, 8, 4), Place({0, -0.01f, 0}), kHilt, Color(0.1f, 0.1f, 0.1f)});
    parts.push_back({Meshes::Cylinder(0.064f, 0.02f, 4), Place({0, grip + 0.01f, 0}, {0, 45, 0}), kHilt,
                     Color(0.1f, 0.1f, 0.1f)});
    std::vector<Station> stations;
    for (int i = 0; i <= 10; ++i) {
        float t = float(i) / 10.0f;
        float centre = -0.07f * t * t;
        float width = 0.068f - 0.012f * t;
        stations.push_back({base + length * t, centre - width * 0.3f, centre + width * 0.7f, 0.012f});
    }
    parts.push_back({ProfileBlade(stations, Section::Wedge, glm::vec3(-0.09f, base + length + 0.14f, 0.0f)),
                     glm::mat4(1.0f), kBlade, Color(1.0f, 0.78f, 0.25f)});
    return Compose(parts);
}

// A crimson blade with a toothed edge and a fang for a point, under bat wings
std::shared_ptr<Mesh> DragonFang() {
    const float grip = 0.24f, base = grip + 0.03f;
    const Color bone(0.9f, 0.85f, 0.72f), wing(0.35f, 0.05f, 0.06f);
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.023f, Color(0.18f, 0.08f, 0.06f));
    AddWraps(parts, grip, 0.023f, 3, bone);
    parts.push_back({Meshes::Cone(0.03f, 0.09f, 6), Place({0, -0.04f, 0}, {0, 0, 180}), kHilt, bone});
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back({Meshes::Cone(0.035f, 0.2f, 4), Place({side * 0.09f, grip + 0.05f, 0}, {0, 0, -side * 58.0f}),
                         kHilt, wing});
        parts.push_back({Meshes::Cone(0.022f, 0.12f, 4), Place({side * 0.07f, grip - 0.01f, 0}, {0, 0, -side * 100.0f}),
                         kHilt, wing});
    }
    parts.push_back({Meshes::Sphere(0.034f, 8, 4), Place({0, grip + 0.015f, 0}), kHilt, wing});
    parts.push_back({Meshes::Sphere(0.02f, 8, 4), Place({0, grip + 0.02f, 0.03f}), kHilt, Color(1.0f, 0.15f, 0.1f)});
    std::vector<Station> stations;
    const int teeth = 12;
    for (int i = 0; i <= teeth; ++i) {
        float t = float(i) / float(teeth);
        float left = -0.05f + 0.02f * t;
        float right = (i % 2 == 0 ? 0.072f : 0.045f) - 0.02f * t;
        stations.push_back({base + 1.05f * t, left, right, 0.017f, (left + right) * 0.5f});
    }
    parts.push_back({ProfileBlade(stations, Section::Diamond, glm::vec3(-0.045f, base + 1.25f, 0.0f)), glm::mat4(1.0f),
                     kBlade, Color(0.62f, 0.1f, 0.1f)});
    return Compose(parts);
}

// A rod of light out of a ringed metal hilt
std::shared_ptr<Mesh> PlasmaEdge() {
    const float grip = 0.28f, base = grip + 0.04f;
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.028f, Color(0.25f, 0.26f, 0.3f), 10);
    for (float y : {0.06f, 0.14f, 0.22f})
        parts.push_back({Meshes::Cylinder(0.033f, 0.016f, 10), Place({0, y, 0}), kHilt, kSilver});
    parts.push_back({Meshes::Cylinder(0.036f, 0.04f, 10), Place({0, grip + 0.02f, 0}), kHilt, kSilver});
    parts.push_back({Meshes::Box({0.018f, 0.03f, 0.02f}), Place({0, 0.18f, 0.03f}), kHilt, Color(1.0f, 0.3f, 0.2f)});
    parts.push_back({ProfileBlade({{base, -0.03f, 0.03f, 0.03f},
                                   {base + 1.18f, -0.028f, 0.028f, 0.028f},
                                   {base + 1.22f, -0.02f, 0.02f, 0.02f}},
                                  Section::Diamond, glm::vec3(0, base + 1.26f, 0)),
                     glm::mat4(1.0f), kBlade, Color(1.0f, 0.6f, 1.0f)});
    return Compose(parts);
}

// A knight's sword: broad, straight and double-edged, with a wide cross and a fuller
std::shared_ptr<Mesh> Broadsword() {
    const float grip = 0.24f, base = grip + 0.035f;
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.024f, Color(0.36f, 0.22f, 0.12f));
    AddWraps(parts, grip, 0.024f, 3, Color(0.24f, 0.14f, 0.08f));
    parts.push_back({Meshes::Cylinder(0.048f, 0.028f, 10), Place({0, -0.012f, 0}, {90, 0, 0}), kHilt, kDarkSteel});
    parts.push_back({Meshes::Box({0.34f, 0.035f, 0.06f}), Place({0, grip + 0.017f, 0}), kHilt, kDarkSteel});
    for (float side : {-1.0f, 1.0f})
        parts.push_back({Meshes::Box({0.04f, 0.05f, 0.065f}),
                         Place({side * 0.18f, grip + 0.005f, 0}, {0, 0, side * 20.0f}), kHilt, kDarkSteel});
    parts.push_back({ProfileBlade({{base, -0.056f, 0.056f, 0.016f}, {base + 1.0f, -0.05f, 0.05f, 0.014f}},
                                  Section::Diamond, glm::vec3(0, base + 1.17f, 0)),
                     glm::mat4(1.0f), kBlade, Color(0.82f, 0.84f, 0.88f)});
    parts.push_back({Meshes::Box({0.018f, 0.72f, 0.034f}), Place({0, base + 0.38f, 0}), kBlade,
                     Color(0.45f, 0.47f, 0.52f)});
    return Compose(parts);
}

// A long two-handed blade whose edges run in waves
std::shared_ptr<Mesh> Flamberge() {
    const float grip = 0.34f, base = grip + 0.03f;
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.022f, Color(0.12f, 0.15f, 0.3f));
    AddWraps(parts, grip, 0.022f, 5, kSilver);
    parts.push_back({Meshes::Sphere(0.036f, 10, 5), Place({0, -0.015f, 0}), kHilt, kSilver});
    parts.push_back({Meshes::Box({0.3f, 0.026f, 0.04f}), Place({0, grip + 0.013f, 0}), kHilt, kSilver});
    for (float side : {-1.0f, 1.0f})
        parts.push_back({Meshes::Cylinder(0.034f, 0.014f, 10), Place({side * 0.16f, grip + 0.013f, 0}, {90, 0, 0}),
                         kHilt, kSilver});
    std::vector<Station> stations;
    const float length = 1.3f, ricasso = 0.12f;
    for (int i = 0; i <= 27; ++i) {
        float along = length * float(i) / 27.0f;
        float wave = along < ricasso ? 0.0f : 0.024f * std::sin(2.0f * kPi * (along - ricasso) / 0.26f);
        float half = along > length - 0.2f ? 0.04f - 0.012f * (along - (length - 0.2f)) / 0.2f : 0.04f;
        stations.push_back({base + along, wave - half, wave + half, 0.014f, wave});
    }
    parts.push_back({ProfileBlade(stations, Section::Diamond, glm::vec3(0, base + length + 0.12f, 0)), glm::mat4(1.0f),
                     kBlade, Color(0.75f, 0.8f, 0.9f)});
    return Compose(parts);
}

// A broad single-edged blade of green jade that widens to a clipped point, with a red tassel
std::shared_ptr<Mesh> JadeDao() {
    const float grip = 0.22f, base = grip + 0.03f;
    const Color red(0.7f, 0.1f, 0.1f);
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.022f, red);
    AddWraps(parts, grip, 0.022f, 4, kGold);
    parts.push_back({Meshes::Cylinder(0.032f, 0.02f, 10), Place({0, -0.02f, 0}, {90, 0, 0}), kHilt, kGold});
    parts.push_back({Meshes::Box({0.022f, 0.14f, 0.022f}), Place({0.03f, -0.09f, 0}, {0, 0, 20}), kHilt, red});
    parts.push_back({Meshes::Cylinder(0.065f, 0.022f, 10), Place({0.01f, grip + 0.011f, 0}), kHilt, kGold});
    parts.push_back({ProfileBlade({{base, -0.03f, 0.045f, 0.014f},
                                   {base + 0.5f, -0.03f, 0.085f, 0.013f},
                                   {base + 0.85f, -0.03f, 0.115f, 0.012f},
                                   {base + 0.93f, -0.03f, 0.1f, 0.011f},
                                   {base + 0.99f, -0.03f, 0.055f, 0.01f}},
                                  Section::Wedge, glm::vec3(-0.03f, base + 1.04f, 0.0f)),
                     glm::mat4(1.0f), kBlade, Color(0.25f, 0.72f, 0.5f)});
    return Compose(parts);
}

// A duelling sword: a needle of a blade, a silver cup guard and a swept bow
std::shared_ptr<Mesh> Rapier() {
    const float grip = 0.2f, base = grip + 0.02f;
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.017f, Color(0.5f, 0.5f, 0.55f));
    AddWraps(parts, grip, 0.017f, 6, kSilver);
    parts.push_back({Meshes::Sphere(0.03f, 10, 5), Place({0, -0.02f, 0}, {0, 0, 0}, {1, 1.3f, 1}), kHilt, kSilver});
    parts.push_back({Meshes::Sphere(0.075f, 12, 6), Place({0, grip + 0.01f, 0}, {0, 0, 0}, {1, 0.45f, 1}), kHilt,
                     kSilver});
    parts.push_back({Meshes::Box({0.28f, 0.014f, 0.014f}), Place({0, grip - 0.005f, 0}), kHilt, kSilver});
    AddBar(
        parts, [grip](float s) { return glm::vec2(0.06f * std::sin(kPi * s), grip * (1.0f - s)); }, 7, 0.012f, kSilver);
    parts.push_back({ProfileBlade({{base, -0.013f, 0.013f, 0.008f}, {base + 1.3f, -0.007f, 0.007f, 0.005f}},
                                  Section::Diamond, glm::vec3(0, base + 1.45f, 0)),
                     glm::mat4(1.0f), kBlade, Color(0.86f, 0.88f, 0.92f)});
    return Compose(parts);
}

// A training sword of wood: thick, blunt and rounded at the end
std::shared_ptr<Mesh> WoodenSword() {
    const float grip = 0.22f, base = grip + 0.05f;
    std::vector<Part> parts;
    AddGrip(parts, grip, 0.024f, Color(0.9f, 0.86f, 0.75f));
    parts.push_back({Meshes::Sphere(0.036f, 8, 4), Place({0, -0.01f, 0}), kHilt, Color(0.5f, 0.32f, 0.16f)});
    parts.push_back({Meshes::Box({0.2f, 0.05f, 0.065f}), Place({0, grip + 0.025f, 0}), kHilt,
                     Color(0.45f, 0.28f, 0.14f)});
    parts.push_back({ProfileBlade({{base, -0.055f, 0.055f, 0.03f},
                                   {base + 0.9f, -0.055f, 0.055f, 0.03f},
                                   {base + 0.96f, -0.045f, 0.045f, 0.027f},
                                   {base + 1.0f, -0.028f, 0.028f, 0.022f}},
                                  Section::Diamond, glm::vec3(0, base + 1.03f, 0)),
                     glm::mat4(1.0f), kBlade, Color(0.7f, 0.5f, 0.28f)});
    return Compose(parts);
}

using Builder = std::shared_ptr<Mesh> (*)();

const std::vector<std::pair<std::string_view, Builder>>& Kit() {
    static const std::vector<std::pair<std::string_view, Builder>> kit = {
        {"Katana", Katana},           {"Cleaver", Cleaver},       {"Scimitar", Scimitar},
        {"FrostBlade", FrostBlade},   {"Sabre", Sabre},           {"GoldenKatana", GoldenKatana},
        {"DragonFang", DragonFang},   {"PlasmaEdge", PlasmaEdge}, {"Broadsword", Broadsword},
        {"WoodenSword", WoodenSword}, {"JadeDao", JadeDao},       {"Rapier", Rapier},
        {"Flamberge", Flamberge},
    };
    return kit;
}

}  // namespace

std::string SkinMeshName(std::string_view modelName) { return "Skin/" + std::string(modelName); }

const std::vector<std::string_view>& SkinMeshNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& [name, build] : Kit()) list.push_back(name);
        return list;
    }();
    return names;
}

void RegisterSkinMeshes() {
    for (const auto& [name, build] : Kit()) Meshes::RegisterBuilt(SkinMeshName(name), build);
}

}  // namespace Game::Skins
