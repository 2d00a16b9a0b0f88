#include "gameplay/projectiles/Protector.h"

#include "core/config/GameConfig.h"
#include "core/config/VibrationsConfig.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/platform/Log.h"
#include "flow/managers/Services.h"
#include "gameplay/LevelSpawning.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "gameplay/sword/SwordInputEnabler.h"

namespace Game::Projectiles {
namespace {

constexpr const char* kTag = "PROJECTILES";

}  // namespace

void Protector::Describe(Engine::FieldList<Protector>& f) {
    f.Field("m_knockbackSword", &Protector::m_knockbackSword);
    f.Field("m_disableInput", &Protector::m_disableInput);
    f.Field("m_objToSpawnOnSwordHit", &Protector::m_objToSpawnOnSwordHit);
    f.Field("l_animator", &Protector::l_animator);
}

void Protector::Awake() {
    if (!l_animator) l_animator = GetComponent<Engine::Animator>();
}

void Protector::HandleCollision(Engine::GameObject* other, const glm::vec3& contactPos) {
    const int swordLayer = Engine::Layers::NameToLayer("Sword");
    if (other && other->Layer() == swordLayer) BlockSword(*other);
    SpawnUnderLevel(m_objToSpawnOnSwordHit, contactPos, true);
    Managers::Services::Current().playSound("hit_protector");
    if (const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
        config && config->VibrationsConfig.IsSet())
        if (auto vibrations = Engine::Assets::LoadConfig(config->VibrationsConfig))
            Managers::Services::Current().vibrate(vibrations->collisionWithProtector);
    if (Engine::Animator* animator = l_animator.Get()) animator->SetTrigger("blocked");
}

void Protector::BlockSword(Engine::GameObject& blade) {
    auto* sword = blade.GetComponentInParent<Players::Sword>();
    if (!sword || !m_disableInput) return;
    auto* enabler = sword->GetComponent<Players::SwordInputEnabler>();
    // Without the enabler nothing would ever give the input back
    if (!enabler) {
        Engine::Log::Warning(kTag, "the sword has no SwordInputEnabler; its input stays on");
        return;
    }
    auto* handler = blade.GetComponent<Players::SwordCollisionHandler>();
    if (!handler) handler = sword->GetSwordCollisionHandler();

    const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
    const float flingSpeed = config ? config->m_swordInputSpeedOnBlockedHit : 500.0f;
    const float reenableDelay = config ? config->m_timeReenableSwordInput : 0.25f;
    if (handler) handler->SetEnabled(false);
    sword->SetInputEnabled(false);
    if (m_knockbackSword) sword->SetMouseDelta(glm::vec2(0.0f, 1.0f) * flingSpeed);
    enabler->EnableInput(reenableDelay);
}

}  // namespace Game::Projectiles
