#include "flow/scenery/SceneryMeshes.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Rotation.h"
#include "engine/platform/Rng.h"
#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"

namespace Game::Scenery {
namespace {

using Engine::Color;
using Engine::Mesh;
namespace Meshes = Engine::Meshes;

constexpr float kPi = 3.14159265358979f;

glm::mat4 Place(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(Engine::Math::Euler(euler)) *
           glm::scale(glm::mat4(1.0f), scale);
}

struct Part {
    std::shared_ptr<Mesh> mesh;
    glm::mat4 transform{1.0f};
    int subMesh = 0;
    Color color = Color::White;
};

// The parts merged into one mesh with one sub-mesh per part group, in group order
std::shared_ptr<Mesh> Compose(const std::vector<Part>& parts, const std::string& name) {
    int groups = 0;
    for (const Part& p : parts) groups = std::max(groups, p.subMesh + 1);
    std::vector<std::vector<Meshes::MeshPart>> grouped(size_t(std::max(groups, 1)));
    for (const Part& p : parts) grouped[size_t(p.subMesh)].push_back({p.mesh, p.transform, p.color});
    return Meshes::MergeSubMeshes(grouped, name);
}

// The triangles of a one-part mesh whose centre is above `height` go to sub-mesh 1
std::shared_ptr<Mesh> SplitAtHeight(const std::shared_ptr<Mesh>& source, float height, const std::string& name) {
    auto mesh = std::make_shared<Mesh>(*source);
    mesh->SetName(name);
    const auto& v = mesh->Vertices();
    std::vector<uint32_t> low, high;
    const auto& tris = source->Triangles(0);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        float y = (v[tris[i]].y + v[tris[i + 1]].y + v[tris[i + 2]].y) / 3.0f;
        auto& into = y > height ? high : low;
        into.insert(into.end(), {tris[i], tris[i + 1], tris[i + 2]});
    }
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(std::move(low), 0);
    mesh->SetTriangles(std::move(high), 1);
    return mesh;
}

std::shared_ptr<Mesh> PineTree() {
    return Compose({{Meshes::Cylinder(0.16f, 1.6f, 6), Place({0, 0.8f, 0})},
                    {Meshes::Cone(1.3f, 1.9f, 7), Place({0, 1.9f, 0}), 1},
                    {Meshes::Cone(1.0f, 1.6f, 7), Place({0, 2.7f, 0}, {0, 20, 0}), 1},
                    {Meshes::Cone(0.7f, 1.4f, 7), Place({0, 3.5f, 0}, {0, 40, 0}), 1}},
                   "PineTree");
}

std::shared_ptr<Mesh> SnowPine() {
    return Compose({{Meshes::Cylinder(0.16f, 1.6f, 6), Place({0, 0.8f, 0})},
                    {Meshes::Cone(1.3f, 1.9f, 7), Place({0, 1.9f, 0}), 1},
                    {Meshes::Cone(1.0f, 1.6f, 7), Place({0, 2.7f, 0}, {0, 20, 0}), 1},
                    {Meshes::Cone(0.72f, 1.4f, 7), Place({0, 3.55f, 0}, {0, 40, 0}), 2},
                    {Meshes::Cone(1.02f, 0.35f, 7), Place({0, 3.35f, 0}, {0, 20, 0}), 2}},
                   "SnowPine");
}

std::shared_ptr<Mesh> RoundTree() {
    return Compose({{Meshes::Cylinder(0.2f, 2.2f, 6), Place({0, 1.1f, 0})},
                    {Meshes::Cylinder(0.1f, 1.0f, 5), Place({0.35f, 2.0f, 0}, {0, 0, -35})},
                    {Meshes::Rock(1.35f, 0.22f, 3), Place({0, 2.9f, 0}, {}, {1.0f, 0.85f, 1.0f}), 1},
                    {Meshes::Rock(0.9f, 0.25f, 5), Place({0.8f, 3.2f, 0.2f}), 1},
                    {Meshes::Rock(0.8f, 0.25f, 9), Place({-0.7f, 3.0f, -0.3f}), 1}},
                   "RoundTree");
}

std::shared_ptr<Mesh> PalmTree() {
    std::vector<Part> parts;
    // A trunk of short pieces that leans more the higher it gets
    glm::vec3 at(0.0f);
    float lean = 0.0f;
    for (int i = 0; i < 7; ++i) {
        float r = 0.22f - 0.012f * float(i);
        parts.push_back({Meshes::Cylinder(r, 0.85f, 7), Place(at + glm::vec3(0, 0.42f, 0), {0, 0, -lean}), 0,
                         i % 2 ? Color(0.9f, 0.9f, 0.9f) : Color::White});
        at += glm::vec3(std::sin(glm::radians(lean)) * 0.8f, std::cos(glm::radians(lean)) * 0.8f, 0.0f);
        lean += 3.5f;
    }
    for (int k = 0; k < 7; ++k) {
        float yaw = float(k) * 360.0f / 7.0f;
        glm::mat4 frond = Place(at, {0, yaw, 0}) * Place({0, 0, 1.2f}, {28, 0, 0});
        parts.push_back({Meshes::Box({0.55f, 0.05f, 2.6f}), frond, 1});
    }
    parts.push_back({Meshes::Sphere(0.28f, 6, 4), Place(at + glm::vec3(0, -0.1f, 0)), 0});
    return Compose(parts, "PalmTree");
}

std::shared_ptr<Mesh> Bush() {
    return Compose({{Meshes::Rock(0.7f, 0.3f, 5), Place({0, 0.35f, 0}, {}, {1.3f, 0.75f, 1.1f})},
                    {Meshes::Rock(0.5f, 0.3f, 8), Place({0.55f, 0.3f, 0.25f})},
                    {Meshes::Rock(0.45f, 0.3f, 12), Place({-0.5f, 0.25f, -0.2f})}},
                   "Bush");
}

std::shared_ptr<Mesh> Grass() {
    std::vector<Part> parts;
    Engine::Rng rng(17);
    for (int i = 0; i < 7; ++i) {
        glm::vec2 at = rng.InsideUnitCircle() * 0.35f;
        float h = rng.Range(0.35f, 0.6f);
        parts.push_back({Meshes::Cone(0.06f, h, 3),
                         Place({at.x, h * 0.5f, at.y}, {rng.Range(-20.0f, 20.0f), 0, rng.Range(-20.0f, 20.0f)})});
    }
    return Compose(parts, "Grass");
}

std::shared_ptr<Mesh> Flowers() {
    std::vector<Part> parts;
    Engine::Rng rng(29);
    for (int i = 0; i < 6; ++i) {
        glm::vec2 at = rng.InsideUnitCircle() * 0.5f;
        float h = rng.Range(0.3f, 0.55f);
        parts.push_back({Meshes::Cylinder(0.025f, h, 3), Place({at.x, h * 0.5f, at.y})});
        parts.push_back({Meshes::Sphere(0.1f, 5, 3), Place({at.x, h + 0.05f, at.y}, {}, {1.0f, 0.6f, 1.0f}), 1,
                         i % 2 ? Color(1.0f, 0.85f, 0.85f) : Color::White});
    }
    return Compose(parts, "Flowers");
}

std::shared_ptr<Mesh> RockNamed(uint32_t seed, const std::string& name) {
    return Compose({{Meshes::Rock(1.0f, 0.3f, seed), Place({0, 0.3f, 0}, {}, {1.0f, 0.7f, 1.0f})}}, name);
}

std::shared_ptr<Mesh> Boulder() {
    return Compose({{Meshes::Rock(1.0f, 0.22f, 51), Place({0, 0.55f, 0}, {}, {1.6f, 1.0f, 1.3f})}}, "Boulder");
}

std::shared_ptr<Mesh> Spire() {
    return Compose({{Meshes::Frustum({2.4f, 2.2f}, {1.8f, 1.6f}, 3.0f), Place({0, 1.5f, 0})},
                    {Meshes::Frustum({1.8f, 1.6f}, {1.5f, 1.4f}, 3.0f), Place({0.1f, 4.5f, 0}, {0, 20, 0}), 0,
                     Color(0.92f, 0.92f, 0.92f)},
                    {Meshes::Frustum({1.5f, 1.4f}, {1.0f, 1.0f}, 2.5f), Place({0, 7.25f, 0.1f}, {0, 35, 0})},
                    {Meshes::Box({2.0f, 0.5f, 1.8f}), Place({0, 8.7f, 0}, {0, 10, 0}), 1}},
                   "Spire");
}

std::shared_ptr<Mesh> Mesa() {
    return Compose({{Meshes::Frustum({14.0f, 12.0f}, {11.0f, 9.5f}, 6.0f), Place({0, 3.0f, 0})},
                    {Meshes::Frustum({11.0f, 9.5f}, {10.0f, 8.5f}, 3.0f), Place({0.3f, 7.5f, 0}, {0, 8, 0}), 0,
                     Color(0.9f, 0.9f, 0.9f)},
                    {Meshes::Box({10.2f, 0.6f, 8.7f}), Place({0.3f, 9.3f, 0}, {0, 8, 0}), 1}},
                   "Mesa");
}

std::shared_ptr<Mesh> Mountain() {
    auto rock = Compose({{Meshes::Rock(1.0f, 0.3f, 71), Place({0, 0.0f, 0}, {}, {1.0f, 1.3f, 1.0f})}}, "Mountain");
    return SplitAtHeight(rock, 0.7f, "Mountain");
}

std::shared_ptr<Mesh> Cactus() {
    return Compose({{Meshes::Cylinder(0.28f, 3.0f, 8), Place({0, 1.5f, 0})},
                    {Meshes::Sphere(0.28f, 8, 4), Place({0, 3.0f, 0})},
                    {Meshes::Cylinder(0.18f, 0.7f, 6), Place({0.45f, 1.4f, 0}, {0, 0, 90})},
                    {Meshes::Cylinder(0.18f, 1.1f, 6), Place({0.8f, 1.9f, 0})},
                    {Meshes::Sphere(0.18f, 6, 3), Place({0.8f, 2.45f, 0})},
                    {Meshes::Cylinder(0.16f, 0.6f, 6), Place({-0.4f, 1.0f, 0}, {0, 0, 90})},
                    {Meshes::Cylinder(0.16f, 0.8f, 6), Place({-0.7f, 1.35f, 0})},
                    {Meshes::Sphere(0.16f, 6, 3), Place({-0.7f, 1.75f, 0})}},
                   "Cactus");
}

std::shared_ptr<Mesh> Crystal() {
    std::vector<Part> parts;
    const glm::vec4 shards[] = {{0, 0, 0, 1.0f},
                                {0.45f, 0.2f, 25, 0.7f},
                                {-0.4f, -0.25f, -30, 0.6f},
                                {0.1f, 0.45f, 15, 0.5f}};
    for (const glm::vec4& s : shards) {
        float h = 1.8f * s.w;
        glm::mat4 base = Place({s.x, 0.0f, s.y}, {s.z, s.z * 2.0f, s.z * 0.5f});
        parts.push_back({Meshes::Cylinder(0.3f * s.w, h, 6), base * Place({0, h * 0.5f, 0})});
        parts.push_back({Meshes::Cone(0.3f * s.w, 0.6f * s.w, 6), base * Place({0, h + 0.3f * s.w, 0})});
    }
    return Compose(parts, "Crystal");
}

std::shared_ptr<Mesh> Cloud() {
    auto puff = Meshes::Sphere(1.0f, 8, 5);
    return Compose({{puff, Place({-2.2f, 0, 0}, {}, {2.2f, 1.2f, 1.4f})},
                    {puff, Place({0, 0.7f, 0}, {}, {2.6f, 1.7f, 1.6f})},
                    {puff, Place({2.3f, 0.1f, 0.2f}, {}, {2.0f, 1.2f, 1.3f})},
                    {puff, Place({0.6f, -0.3f, 0.6f}, {}, {3.2f, 1.0f, 1.4f})}},
                   "Cloud");
}

std::shared_ptr<Mesh> Arch() {
    std::vector<Part> parts;
    for (float x : {-2.9f, 2.9f}) {
        parts.push_back({Meshes::Cylinder(0.26f, 4.6f, 8), Place({x, 2.3f, 0})});
        parts.push_back({Meshes::Box({0.75f, 0.4f, 0.75f}), Place({x, 0.2f, 0}), 1});
    }
    parts.push_back({Meshes::Box({6.4f, 0.26f, 0.36f}), Place({0, 3.9f, 0})});
    parts.push_back({Meshes::Box({7.8f, 0.42f, 0.6f}), Place({0, 4.75f, 0}), 1});
    parts.push_back({Meshes::Box({0.3f, 0.7f, 0.3f}), Place({0, 4.3f, 0})});
    return Compose(parts, "Arch");
}

std::shared_ptr<Mesh> StoneArch() {
    std::vector<Part> parts;
    const float inner = 3.1f, outer = 3.9f, spring = 2.6f;
    for (float x : {-3.5f, 3.5f}) parts.push_back({Meshes::Box({0.8f, spring, 0.9f}), Place({x, spring * 0.5f, 0})});
    constexpr int kBlocks = 9;
    for (int i = 0; i < kBlocks; ++i) {
        float a0 = kPi * float(i) / kBlocks, a1 = kPi * float(i + 1) / kBlocks, mid = 0.5f * (a0 + a1);
        float r = 0.5f * (inner + outer);
        float chord = 2.0f * outer * std::sin(0.5f * (a1 - a0)) * 0.97f;
        glm::vec3 at(std::cos(mid) * r, spring + std::sin(mid) * r, 0.0f);
        parts.push_back({Meshes::Box({outer - inner, chord, 0.9f}), Place(at, {0, 0, glm::degrees(mid)}), 0,
                         i % 2 ? Color(0.88f, 0.88f, 0.88f) : Color::White});
    }
    return Compose(parts, "StoneArch");
}

std::shared_ptr<Mesh> FinishGate() {
    std::vector<Part> parts;
    for (float x : {-3.3f, 3.3f}) {
        parts.push_back({Meshes::Box({0.4f, 5.2f, 0.4f}), Place({x, 2.6f, 0})});
        parts.push_back({Meshes::Sphere(0.35f, 8, 5), Place({x, 5.35f, 0}), 1});
    }
    // A chequered banner: alternating squares in two shades of the banner's material
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 2; ++j)
            parts.push_back({Meshes::Box({0.55f, 0.5f, 0.16f}),
                             Place({-3.025f + 0.55f * float(i), 4.15f + 0.5f * float(j), 0}), 1,
                             (i + j) % 2 ? Color(0.12f, 0.12f, 0.14f) : Color::White});
    return Compose(parts, "FinishGate");
}

std::shared_ptr<Mesh> Lantern() {
    return Compose({{Meshes::Box({0.3f, 0.15f, 0.3f}), Place({0, 0.075f, 0})},
                    {Meshes::Cylinder(0.06f, 1.6f, 6), Place({0, 0.8f, 0})},
                    {Meshes::Cone(0.32f, 0.28f, 4), Place({0, 2.04f, 0}, {0, 45, 0})},
                    {Meshes::Box({0.3f, 0.36f, 0.3f}), Place({0, 1.72f, 0}), 1}},
                   "Lantern");
}

std::shared_ptr<Mesh> StoneLantern() {
    return Compose({{Meshes::Box({0.7f, 0.25f, 0.7f}), Place({0, 0.125f, 0})},
                    {Meshes::Cylinder(0.16f, 0.9f, 6), Place({0, 0.7f, 0})},
                    {Meshes::Box({0.6f, 0.12f, 0.6f}), Place({0, 1.2f, 0})},
                    {Meshes::Frustum({0.95f, 0.95f}, {0.2f, 0.2f}, 0.4f), Place({0, 1.86f, 0})},
                    {Meshes::Box({0.42f, 0.42f, 0.42f}), Place({0, 1.47f, 0}), 1}},
                   "StoneLantern");
}

std::shared_ptr<Mesh> FencePost() {
    return Compose({{Meshes::Box({0.14f, 1.1f, 0.14f}), Place({0, 0.55f, 0})},
                    {Meshes::Cone(0.11f, 0.16f, 4), Place({0, 1.18f, 0}, {0, 45, 0})}},
                   "FencePost");
}

std::shared_ptr<Mesh> Pier() {
    return Compose({{Meshes::Box({1.1f, 20.0f, 1.1f}), Place({0, -10.4f, 0})},
                    {Meshes::Box({1.6f, 0.4f, 1.6f}), Place({0, -0.2f, 0}), 0, Color(0.85f, 0.85f, 0.85f)}},
                   "Pier");
}

std::shared_ptr<Mesh> Column() {
    return Compose({{Meshes::Box({1.2f, 0.4f, 1.2f}), Place({0, 0.2f, 0})},
                    {Meshes::Cylinder(0.45f, 4.0f, 10), Place({0, 2.4f, 0}), 0, Color(0.95f, 0.95f, 0.95f)},
                    {Meshes::Box({1.15f, 0.32f, 1.15f}), Place({0, 4.56f, 0})}},
                   "Column");
}

std::shared_ptr<Mesh> BrokenColumn() {
    return Compose({{Meshes::Box({1.2f, 0.4f, 1.2f}), Place({0, 0.2f, 0})},
                    {Meshes::Cylinder(0.45f, 1.7f, 10), Place({0, 1.2f, 0}, {4, 0, 3}), 0, Color(0.95f, 0.95f, 0.95f)},
                    {Meshes::Rock(0.45f, 0.35f, 41), Place({0.05f, 2.05f, 0}, {}, {1.0f, 0.5f, 1.0f}), 0,
                     Color(0.95f, 0.95f, 0.95f)}},
                   "BrokenColumn");
}

std::shared_ptr<Mesh> Obelisk() {
    return Compose({{Meshes::Box({1.6f, 0.5f, 1.6f}), Place({0, 0.25f, 0})},
                    {Meshes::Frustum({1.0f, 1.0f}, {0.6f, 0.6f}, 6.0f), Place({0, 3.5f, 0})},
                    {Meshes::Cone(0.43f, 0.8f, 4), Place({0, 6.9f, 0}, {0, 45, 0}), 0, Color(0.9f, 0.9f, 0.9f)}},
                   "Obelisk");
}

std::shared_ptr<Mesh> Flag() {
    return Compose({{Meshes::Cylinder(0.05f, 4.0f, 6), Place({0, 2.0f, 0})},
                    {Meshes::Sphere(0.09f, 6, 4), Place({0, 4.05f, 0})},
                    {Meshes::Box({1.3f, 0.75f, 0.03f}), Place({0.7f, 3.55f, 0}, {0, 0, -4}), 1}},
                   "Flag");
}

std::shared_ptr<Mesh> Hut() {
    return Compose({{Meshes::Box({3.0f, 2.2f, 3.0f}), Place({0, 1.1f, 0})},
                    {Meshes::Box({0.7f, 1.3f, 0.05f}), Place({0, 0.65f, 1.51f}), 0, Color(0.45f, 0.35f, 0.3f)},
                    {Meshes::Frustum({3.5f, 3.6f}, {0.25f, 3.6f}, 1.5f), Place({0, 2.95f, 0}), 1},
                    {Meshes::Box({0.4f, 1.0f, 0.4f}), Place({0.9f, 3.3f, -0.6f}), 0, Color(0.8f, 0.8f, 0.8f)}},
                   "Hut");
}

using Builder = std::function<std::shared_ptr<Mesh>()>;

const std::vector<std::pair<std::string_view, Builder>>& Kit() {
    static const std::vector<std::pair<std::string_view, Builder>> kit = {
        {"PineTree", PineTree},
        {"SnowPine", SnowPine},
        {"RoundTree", RoundTree},
        {"PalmTree", PalmTree},
        {"Bush", Bush},
        {"Grass", Grass},
        {"Flowers", Flowers},
        {"Rock1", [] { return RockNamed(11, "Rock1"); }},
        {"Rock2", [] { return RockNamed(23, "Rock2"); }},
        {"Rock3", [] { return RockNamed(37, "Rock3"); }},
        {"Boulder", Boulder},
        {"Spire", Spire},
        {"Mesa", Mesa},
        {"Mountain", Mountain},
        {"Cactus", Cactus},
        {"Crystal", Crystal},
        {"Cloud", Cloud},
        {"Arch", Arch},
        {"StoneArch", StoneArch},
        {"FinishGate", FinishGate},
        {"Lantern", Lantern},
        {"StoneLantern", StoneLantern},
        {"FencePost", FencePost},
        {"Pier", Pier},
        {"Column", Column},
        {"BrokenColumn", BrokenColumn},
        {"Obelisk", Obelisk},
        {"Flag", Flag},
        {"Hut", Hut},
    };
    return kit;
}

// The kit stands beside the road, mostly far off: two coarser versions, below about a tenth
// and a twentieth of the view's height
const Meshes::LodSettings kKitLods = {{0.12f, 0.05f}};

}  // namespace

const std::vector<std::string_view>& SceneryMeshNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const auto& [name, build] : Kit()) list.push_back(name);
        return list;
    }();
    return names;
}

void RegisterSceneryMeshes() {
    for (const auto& [name, build] : Kit()) Meshes::RegisterBuilt("Scenery/" + std::string(name), build, kKitLods);
}

}  // namespace Game::Scenery
