#include "gameplay/pickups/HealthComponent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "flow/managers/Services.h"
#include "gameplay/LevelSpawning.h"
#include "gameplay/pickups/WorldText.h"

namespace Game::Pickups {

void HealthComponent::Describe(Engine::FieldList<HealthComponent>& f) {
    f.Field("m_maxHealth", &HealthComponent::m_maxHealth);
    f.Field("m_lifeDisplay", &HealthComponent::m_lifeDisplay);
    f.Field("m_takeDamageParticlePrefab", &HealthComponent::m_takeDamageParticlePrefab);
    f.Field("m_takeDamageParticleSpawnPoint", &HealthComponent::m_takeDamageParticleSpawnPoint);
    f.Field("m_animator", &HealthComponent::m_animator);
}

void HealthComponent::Awake() {
    if (!m_lifeDisplay) m_lifeDisplay = GetComponentInChildren<WorldText>(true);
    ResetHealthToMax();
    if (!m_animator) m_animator = GetComponent<Engine::Animator>();
}

void HealthComponent::OnDestroy() { _tween.Kill(); }

void HealthComponent::ResetHealthToMax() {
    m_health = m_maxHealth;
    ShowHealth(m_health);
}

void HealthComponent::TakeDamage(int damage) {
    m_health -= damage;
    if (m_lifeDisplay) {
        ShowHealth(m_health);
        PunchLabel();
    }
    SpawnDamageParticle();
    // Enemy controllers need not react to hits; only those with the trigger get it
    if (Engine::Animator* animator = m_animator.Get(); animator && animator->HasParameter("damage"))
        animator->SetTrigger("damage");
    if (m_health <= 0) m_health = 0;
}

void HealthComponent::ShowHealth(int value) {
    if (WorldText* label = m_lifeDisplay.Get()) label->SetNumber(value);
}

void HealthComponent::PunchLabel() {
    WorldText* label = m_lifeDisplay.Get();
    if (!label) return;
    // A punch still running ends at its rest scale first, so quick hits never leave the label
    // grown or shrunk
    _tween.Kill(true);
    const float punch = LifeDisplayPunchScaleFactor;
    _tween = Engine::DOPunchScale(label->GetTransform(), glm::vec3(punch), LifeDisplayPunchDuration, 10, 1.0f)
                 .SetUpdate(true)
                 .SetLink(label->GetGameObject());
}

void HealthComponent::SpawnDamageParticle() {
    if (!m_takeDamageParticlePrefab.IsSet()) return;
    Engine::Transform* point = m_takeDamageParticleSpawnPoint.Get();
    if (!point) point = GetTransform();
    SpawnUnderLevel(m_takeDamageParticlePrefab, point->Position(), true);
}

}  // namespace Game::Pickups
