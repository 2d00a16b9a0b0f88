#include "gameplay/sword/SwordComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Meshes.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordColliderScaler.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "gameplay/sword/SwordInputEnabler.h"
#include "gameplay/sword/SwordSkinComponent.h"

namespace Game::Players {
namespace {

// The default sword skin: a straight steel blade with a brass guard, grip at the origin and
// the blade along +Y, as the sword template lays it along its forward axis
void RegisterBladeMeshes() {
    Engine::Meshes::SwordStyle katana;
    katana.blade = {0.95f, 0.085f, 0.022f, 0.2f};
    katana.bladeColor = Engine::Color(0.78f, 0.82f, 0.9f);
    katana.guardColor = Engine::Color(0.72f, 0.55f, 0.18f);
    katana.gripColor = Engine::Color(0.16f, 0.12f, 0.14f);
    katana.gripLength = 0.26f;
    Engine::Meshes::Register("SwordKatana", Engine::Meshes::Sword(katana));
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
