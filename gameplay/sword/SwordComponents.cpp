#include "gameplay/sword/SwordComponents.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Meshes.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordColliderScaler.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "gameplay/sword/SwordInputEnabler.h"
#include "gameplay/sword/SwordSkinComponent.h"

namespace Game::Players {
namespace {

// The default sword skin, a katana: grip at the origin, a round guard, and the blade along +Y,
// which the sword template lays along its forward axis. The guard is a thin disc so the hilt
// does not hide the view from just behind it
void RegisterBladeMeshes() {
    using glm::translate;
    const glm::mat4 id(1.0f);
    const float grip = 0.26f;
    Engine::Meshes::BladeShape blade{1.25f, 0.07f, 0.018f, 0.2f};
    const std::vector<Engine::Meshes::MeshPart> parts = {
        {Engine::Meshes::Cylinder(0.02f, grip, 8), translate(id, {0, grip * 0.5f, 0}),
         Engine::Color(0.16f, 0.12f, 0.14f)},
        {Engine::Meshes::Sphere(0.026f, 8, 4), translate(id, {0, -0.01f, 0}), Engine::Color(0.72f, 0.55f, 0.18f)},
        {Engine::Meshes::Cylinder(0.05f, 0.016f, 12), translate(id, {0, grip + 0.008f, 0}),
         Engine::Color(0.72f, 0.55f, 0.18f)},
        {Engine::Meshes::SwordBlade(blade), translate(id, {0, grip + 0.016f, 0}), Engine::Color(0.8f, 0.84f, 0.92f)},
    };
    Engine::Meshes::Register("SwordKatana", Engine::Meshes::Merge(parts, "SwordKatana"));
}

}  // namespace

void RegisterSwordTypes() {
    Engine::TypeRegistry::RegisterComponent<Sword>("Sword");
    Engine::TypeRegistry::RegisterComponent<SwordCollisionHandler>("SwordCollisionHandler");
    Engine::TypeRegistry::RegisterComponent<SwordInputEnabler>("SwordInputEnabler");
    Engine::TypeRegistry::RegisterComponent<SwordColliderScaler>("SwordColliderScaler");
    Engine::TypeRegistry::RegisterComponent<SwordSkinComponent>("SwordSkinComponent");
    RegisterBladeMeshes();
}

}  // namespace Game::Players
