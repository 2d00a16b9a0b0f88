#include "gameplay/slicing/PropMeshes.h"

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"

namespace Game::Slicing {
namespace {

using Engine::Color;
using Engine::Meshes::MeshPart;

Color Hex(const char* hex) { return Color::FromHex(hex).value_or(Color::White); }

glm::mat4 At(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }

std::shared_ptr<Engine::Mesh> Crate() {
    const float size = 0.7f, post = 0.09f;
    const Color wood = Hex("#B07A45"), frame = Hex("#6E4A2A");
    std::vector<MeshPart> parts = {{Engine::Meshes::Box(glm::vec3(size)), At(0, 0, 0), wood}};
    const float corner = (size - post) * 0.5f + 0.01f;
    for (float x : {-corner, corner})
        for (float z : {-corner, corner})
            parts.push_back({Engine::Meshes::Box({post, size + 0.02f, post}), At(x, 0, z), frame});
    // A brace across the front and the back
    for (float z : {-(size * 0.5f + 0.005f), size * 0.5f + 0.005f})
        parts.push_back({Engine::Meshes::Box({size - 0.1f, post, 0.03f}), At(0, 0, z), frame});
    return Engine::Meshes::Merge(parts, "PropCrate");
}

std::shared_ptr<Engine::Mesh> Barrel() {
    const Color staves = Hex("#8B5A2B"), hoops = Hex("#4A4A4E");
    std::vector<MeshPart> parts = {
        {Engine::Meshes::Cylinder(0.3f, 0.8f, 16), At(0, 0, 0), staves},
        {Engine::Meshes::Cylinder(0.32f, 0.3f, 16), At(0, 0, 0), staves},
    };
    for (float y : {-0.3f, 0.3f}) parts.push_back({Engine::Meshes::Cylinder(0.315f, 0.05f, 16), At(0, y, 0), hoops});
    return Engine::Meshes::Merge(parts, "PropBarrel");
}

// A stone figure on its plinth, 1.35 tall
std::shared_ptr<Engine::Mesh> Statue() {
    Engine::Meshes::CharacterStyle stone;
    stone.height = 1.1f;
    stone.bodyColor = Hex("#A8A498");
    stone.legColor = Hex("#979386");
    stone.skinColor = Hex("#B4B0A4");
    stone.accentColor = Hex("#8A867A");
    const float bottom = -0.675f;
    std::vector<MeshPart> parts = {
        {Engine::Meshes::Box({0.55f, 0.25f, 0.5f}), At(0, bottom + 0.125f, 0), Hex("#8E8B82")},
        {Engine::Meshes::Character(stone), At(0, bottom + 0.25f, 0), Color::White},
    };
    return Engine::Meshes::Merge(parts, "PropStatue");
}

std::shared_ptr<Engine::Mesh> Melon() {
    std::vector<MeshPart> parts = {
        {Engine::Meshes::Sphere(0.28f, 14, 9), At(0, 0, 0), Hex("#3E8E3A")},
        {Engine::Meshes::Cylinder(0.02f, 0.08f, 6), At(0, 0.3f, 0), Hex("#5A4A2A")},
    };
    return Engine::Meshes::Merge(parts, "PropMelon");
}

// Flat-shaded bands between rings (radius, height), wound outwards, or inwards for `inside`
void AddBands(const std::vector<glm::vec2>& rings, int segments, bool inside, const Color& color,
              std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals,
              std::vector<Engine::Color32>& colors) {
    auto point = [&](const glm::vec2& ring, int s) {
        const float angle = 2.0f * 3.14159265f * float(s) / float(segments);
        return glm::vec3(ring.x * std::cos(angle), ring.y, ring.x * std::sin(angle));
    };
    auto triangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        if (inside) std::swap(b, c);
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, n) < 1e-14f) return;
        for (const glm::vec3& p : {a, b, c}) {
            positions.push_back(p);
            normals.push_back(glm::normalize(n));
            colors.push_back(Engine::Color32(color));
        }
    };
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(rings[r], s), b = point(rings[r], s + 1);
            const glm::vec3 c = point(rings[r + 1], s), d = point(rings[r + 1], s + 1);
            // Going up the profile with the angle turning from +x towards +z, (a, c, b) faces out
            triangle(a, c, b);
            triangle(b, c, d);
        }
}

// A clay pot open at its mouth: the outer wall with its base, and the inner wall facing in,
// not joined at the rim, so its surface has two open edges
std::shared_ptr<Engine::Mesh> Pot() {
    const int segments = 14;
    const float bottom = -0.31f;
    const std::vector<glm::vec2> outer = {{0.0f, 0.0f},   {0.17f, 0.0f},  {0.25f, 0.12f}, {0.28f, 0.3f},
                                          {0.22f, 0.48f}, {0.16f, 0.56f}, {0.19f, 0.62f}};
    std::vector<glm::vec2> inner;
    for (size_t i = 1; i < outer.size(); ++i)
        inner.push_back({outer[i].x - 0.02f, outer[i].y + (i == 1 ? 0.03f : 0.0f)});
    inner.insert(inner.begin(), glm::vec2(0.0f, 0.03f));
    std::vector<glm::vec3> positions, normals;
    std::vector<Engine::Color32> colors;
    AddBands(outer, segments, false, Hex("#C0643A"), positions, normals, colors);
    AddBands(inner, segments, true, Hex("#7A3C22"), positions, normals, colors);
    for (glm::vec3& p : positions) p.y += bottom;
    std::vector<uint32_t> triangles(positions.size());
    for (size_t i = 0; i < triangles.size(); ++i) triangles[i] = uint32_t(i);
    auto mesh = std::make_shared<Engine::Mesh>("PropPot");
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Props are small: one coarser version once they are further than a few metres
const Engine::Meshes::LodSettings kPropLods = {{0.08f}, 0.2f};

}  // namespace

void RegisterPropMeshes() {
    Engine::Meshes::RegisterBuilt("PropCrate", Crate, kPropLods);
    Engine::Meshes::RegisterBuilt("PropBarrel", Barrel, kPropLods);
    Engine::Meshes::RegisterBuilt("PropStatue", Statue, kPropLods);
    Engine::Meshes::RegisterBuilt("PropMelon", Melon, kPropLods);
    Engine::Meshes::RegisterBuilt("PropPot", Pot, kPropLods);
}

}  // namespace Game::Slicing
