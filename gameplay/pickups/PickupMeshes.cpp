#include "gameplay/pickups/PickupMeshes.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Meshes.h"

namespace Game::Pickups {
namespace {

using Engine::Color;
using Engine::Meshes::MeshPart;

const glm::mat4 kIdentity(1.0f);
const Color kGold(1.0f, 0.76f, 0.16f);
const Color kPaleGold(1.0f, 0.88f, 0.42f);
const Color kDarkGold(0.78f, 0.52f, 0.1f);

glm::mat4 At(const glm::vec3& position) { return glm::translate(kIdentity, position); }

// Cylinders stand along Y; this lays one along Z, so a coin shows its face to a player looking down +Z
glm::mat4 FacingZ(const glm::vec3& position) {
    return glm::rotate(At(position), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
}

// A coin standing on its rim, centred on the origin: a rim with a raised face on each side
std::shared_ptr<Engine::Mesh> Coin() {
    const std::vector<MeshPart> parts = {
        {Engine::Meshes::Cylinder(0.3f, 0.06f, 18), FacingZ({0, 0, 0}), kGold},
        {Engine::Meshes::Cylinder(0.22f, 0.08f, 18), FacingZ({0, 0, 0}), kPaleGold},
        {Engine::Meshes::Box({0.05f, 0.22f, 0.09f}), At({0, 0, 0}), kDarkGold},
    };
    return Engine::Meshes::Merge(parts, "PickupCoin");
}

// An old key in the XY plane, centred on the origin: a round bow on the left, the shaft to the
// right and two teeth hanging from its end
std::shared_ptr<Engine::Mesh> Key() {
    const std::vector<MeshPart> parts = {
        {Engine::Meshes::Cylinder(0.16f, 0.06f, 14), FacingZ({-0.26f, 0, 0}), kGold},
        {Engine::Meshes::Cylinder(0.07f, 0.08f, 10), FacingZ({-0.26f, 0, 0}), kDarkGold},
        {Engine::Meshes::Box({0.5f, 0.07f, 0.06f}), At({0.1f, 0, 0}), kGold},
        {Engine::Meshes::Box({0.06f, 0.14f, 0.06f}), At({0.32f, -0.09f, 0}), kGold},
        {Engine::Meshes::Box({0.06f, 0.1f, 0.06f}), At({0.21f, -0.07f, 0}), kGold},
    };
    return Engine::Meshes::Merge(parts, "PickupKey");
}

// A wooden crate 0.9 m on a side, its bottom at the origin: planks with darker edge beams
std::shared_ptr<Engine::Mesh> Crate() {
    const float size = 0.9f, half = size * 0.5f, beam = 0.1f;
    const Color wood(0.72f, 0.5f, 0.28f), frame(0.45f, 0.29f, 0.15f);
    std::vector<MeshPart> parts = {{Engine::Meshes::Box(glm::vec3(size - 0.02f)), At({0, half, 0}), wood}};
    const float edge = half - beam * 0.5f + 0.01f;
    for (float x : {-edge, edge})
        for (float z : {-edge, edge})
            parts.push_back({Engine::Meshes::Box({beam, size, beam}), At({x, half, z}), frame});
    for (float y : {beam * 0.5f, size - beam * 0.5f}) {
        for (float z : {-edge, edge}) parts.push_back({Engine::Meshes::Box({size, beam, beam}), At({0, y, z}), frame});
        for (float x : {-edge, edge}) parts.push_back({Engine::Meshes::Box({beam, beam, size}), At({x, y, 0}), frame});
    }
    // A diagonal-looking brace across the front and back
    for (float z : {-edge, edge})
        parts.push_back({Engine::Meshes::Box({size * 0.8f, beam * 0.8f, beam * 0.6f}),
                         glm::rotate(At({0, half, z}), glm::radians(45.0f), glm::vec3(0, 0, 1)), frame});
    return Engine::Meshes::Merge(parts, "PickupCrate");
}

// A round clay vase about 1 m tall, its bottom at the origin, with a painted band
std::shared_ptr<Engine::Mesh> Vase() {
    const Color clay(0.8f, 0.42f, 0.24f), band(0.32f, 0.2f, 0.16f);
    const int s = 14;
    const std::vector<MeshPart> parts = {
        {Engine::Meshes::Cylinder(0.2f, 0.1f, s), At({0, 0.05f, 0}), clay},
        {Engine::Meshes::Cylinder(0.28f, 0.15f, s), At({0, 0.16f, 0}), clay},
        {Engine::Meshes::Cylinder(0.34f, 0.3f, s), At({0, 0.38f, 0}), clay},
        {Engine::Meshes::Cylinder(0.35f, 0.06f, s), At({0, 0.44f, 0}), band},
        {Engine::Meshes::Cylinder(0.27f, 0.12f, s), At({0, 0.59f, 0}), clay},
        {Engine::Meshes::Cylinder(0.14f, 0.22f, s), At({0, 0.76f, 0}), clay},
        {Engine::Meshes::Cylinder(0.19f, 0.06f, s), At({0, 0.89f, 0}), band},
    };
    return Engine::Meshes::Merge(parts, "PickupVase");
}

// A treasure chest 1 m wide, its bottom at the origin: a body, a lid, gold bands and a lock
std::shared_ptr<Engine::Mesh> Chest() {
    const Color wood(0.55f, 0.3f, 0.14f), lid(0.46f, 0.24f, 0.11f);
    std::vector<MeshPart> parts = {
        {Engine::Meshes::Box({1.0f, 0.5f, 0.62f}), At({0, 0.25f, 0}), wood},
        {Engine::Meshes::Box({1.04f, 0.24f, 0.66f}), At({0, 0.62f, 0}), lid},
        {Engine::Meshes::Box({0.16f, 0.14f, 0.08f}), At({0, 0.5f, -0.35f}), kPaleGold},
    };
    for (float x : {-0.36f, 0.36f}) {
        parts.push_back({Engine::Meshes::Box({0.08f, 0.52f, 0.66f}), At({x, 0.25f, 0}), kGold});
        parts.push_back({Engine::Meshes::Box({0.08f, 0.26f, 0.7f}), At({x, 0.62f, 0}), kGold});
    }
    return Engine::Meshes::Merge(parts, "PickupChest");
}

// Pickups are small: one coarser version once they are further than a few metres
const Engine::Meshes::LodSettings kPickupLods = {{0.06f}, 0.2f};

}  // namespace

void RegisterPickupMeshes() {
    Engine::Meshes::RegisterBuilt("PickupCoin", Coin, kPickupLods);
    Engine::Meshes::RegisterBuilt("PickupKey", Key, kPickupLods);
    Engine::Meshes::RegisterBuilt("PickupCrate", Crate, kPickupLods);
    Engine::Meshes::RegisterBuilt("PickupVase", Vase, kPickupLods);
    Engine::Meshes::RegisterBuilt("PickupChest", Chest, kPickupLods);
}

}  // namespace Game::Pickups
