#include "gameplay/projectiles/ProjectileTypes.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Meshes.h"
#include "gameplay/projectiles/Projectile.h"
#include "gameplay/projectiles/ProjectileSpawner.h"
#include "gameplay/projectiles/Protector.h"

namespace Game::Projectiles {
namespace {

using Engine::Color;
using Engine::Meshes::MeshPart;

const glm::mat4 kIdentity(1.0f);

glm::mat4 Move(const glm::vec3& offset) { return glm::translate(kIdentity, offset); }
glm::mat4 Turn(float degrees, const glm::vec3& axis) { return glm::rotate(kIdentity, glm::radians(degrees), axis); }
// Meshes built along +Y laid along +Z, the way a projectile flies
const glm::mat4 kAlongZ = Turn(90.0f, {1, 0, 0});

const Color kSteel(0.78f, 0.8f, 0.86f);
const Color kDarkSteel(0.3f, 0.31f, 0.36f);
const Color kWrap(0.55f, 0.12f, 0.12f);
const Color kWood(0.55f, 0.36f, 0.2f);
const Color kFeather(0.92f, 0.9f, 0.82f);

void Register(const char* name, const std::vector<MeshPart>& parts) {
    Engine::Meshes::Register(name, Engine::Meshes::Merge(parts, name));
}

// A throwing knife: wrapped grip behind the origin, a ring at its end, the blade ahead along +Z
void RegisterKunai() {
    Engine::Meshes::BladeShape blade{0.22f, 0.065f, 0.014f, 0.09f};
    Register("ProjectileKunai",
             {
                 {Engine::Meshes::Cylinder(0.014f, 0.13f, 8), Move({0, 0, -0.065f}) * kAlongZ, kWrap},
                 {Engine::Meshes::Cylinder(0.03f, 0.012f, 10), Move({0, 0, -0.145f}) * kAlongZ, kDarkSteel},
                 {Engine::Meshes::Cylinder(0.024f, 0.012f, 8), Move({0, 0, 0.004f}) * kAlongZ, kDarkSteel},
                 {Engine::Meshes::SwordBlade(blade), Move({0, 0, 0.01f}) * kAlongZ, kSteel},
             });
}

// An arrow 0.8 m long: a steel head ahead, fletching at the tail
void RegisterArrow() {
    std::vector<MeshPart> parts = {
        {Engine::Meshes::Cylinder(0.012f, 0.7f, 6), Move({0, 0, -0.05f}) * kAlongZ, kWood},
        {Engine::Meshes::Cone(0.03f, 0.1f, 4), Move({0, 0, 0.35f}) * kAlongZ, kDarkSteel},
    };
    for (float angle : {0.0f, 120.0f, 240.0f})
        parts.push_back({Engine::Meshes::Box({0.004f, 0.05f, 0.14f}), Turn(angle, {0, 0, 1}) * Move({0, 0.03f, -0.33f}),
                         kFeather});
    Register("ProjectileArrow", parts);
}

// A four-pointed star lying flat (thin along Y), to spin about its up axis
void RegisterShuriken() {
    std::vector<MeshPart> parts = {{Engine::Meshes::Cylinder(0.05f, 0.025f, 10), kIdentity, kDarkSteel}};
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f})
        parts.push_back({Engine::Meshes::Cone(0.045f, 0.16f, 4),
                         Turn(angle, {0, 1, 0}) * glm::scale(kIdentity, {1.0f, 0.22f, 1.0f}) * Move({0.11f, 0, 0}) *
                             Turn(-90.0f, {0, 0, 1}),
                         kSteel});
    Register("ProjectileShuriken", parts);
}

// A round bomb with a cap and a short fuse on top
void RegisterBomb() {
    Register("ProjectileBomb",
             {
                 {Engine::Meshes::Sphere(0.17f, 12, 8), kIdentity, Color(0.16f, 0.16f, 0.2f)},
                 {Engine::Meshes::Cylinder(0.05f, 0.05f, 8), Move({0, 0.17f, 0}), kDarkSteel},
                 {Engine::Meshes::Cylinder(0.01f, 0.09f, 5), Move({0, 0.23f, 0}) * Turn(20.0f, {0, 0, 1}),
                  Color(0.8f, 0.7f, 0.45f)},
                 {Engine::Meshes::Sphere(0.022f, 6, 4), Move({-0.015f, 0.28f, 0}), Color(1.0f, 0.55f, 0.1f)},
             });
}

// Shields face +Z: the side a sword coming from the player meets
void RegisterShields() {
    Register("ShieldRound",
             {
                 {Engine::Meshes::Cylinder(0.5f, 0.05f, 16), kAlongZ, kDarkSteel},
                 {Engine::Meshes::Cylinder(0.44f, 0.06f, 16), Move({0, 0, 0.01f}) * kAlongZ, Color(0.6f, 0.18f, 0.16f)},
                 {Engine::Meshes::Sphere(0.11f, 10, 6), Move({0, 0, 0.04f}), kSteel},
             });
    std::vector<MeshPart> tower = {
        {Engine::Meshes::Box({0.8f, 1.3f, 0.06f}), kIdentity, Color(0.28f, 0.36f, 0.55f)},
        {Engine::Meshes::Box({0.8f, 0.07f, 0.03f}), Move({0, 0.3f, 0.04f}), Color(0.85f, 0.72f, 0.3f)},
        {Engine::Meshes::Box({0.8f, 0.07f, 0.03f}), Move({0, -0.3f, 0.04f}), Color(0.85f, 0.72f, 0.3f)},
        {Engine::Meshes::Box({0.3f, 0.3f, 0.03f}), Move({0, 0, 0.04f}) * Turn(45.0f, {0, 0, 1}),
         Color(0.85f, 0.72f, 0.3f)},
    };
    for (float x : {-0.42f, 0.42f})
        tower.push_back({Engine::Meshes::Box({0.05f, 1.34f, 0.08f}), Move({x, 0, 0}), kSteel});
    for (float y : {-0.66f, 0.66f})
        tower.push_back({Engine::Meshes::Box({0.88f, 0.05f, 0.08f}), Move({0, y, 0}), kSteel});
    Register("ShieldTower", tower);
}

}  // namespace

void RegisterProjectileTypes() {
    Engine::TypeRegistry::RegisterComponent<Projectile>("Projectile");
    Engine::TypeRegistry::RegisterComponent<ProjectileSpawner>("ProjectileSpawner");
    Engine::TypeRegistry::RegisterComponent<Protector>("Protector");
    RegisterKunai();
    RegisterArrow();
    RegisterShuriken();
    RegisterBomb();
    RegisterShields();
}

}  // namespace Game::Projectiles
