#pragma once

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "gameplay/pickups/WorldText.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

namespace Game::Pickups {

// Hit points of an enemy, a shield or a projectile, shown as a number floating above it. The
// sword and projectiles take one point per hit while more than one is left; the hit after that
// cuts or kills, which their own code decides by reading Health
class HealthComponent : public Engine::Behaviour {
public:
    static constexpr float LifeDisplayPunchScaleFactor = 0.2f;
    static constexpr float LifeDisplayPunchDuration = 0.3f;  // seconds

    // The label shows the health before it is clamped, so a hit at 0 reads -1 while Health stays 0
    void TakeDamage(int damage);
    void ResetHealthToMax();
    // Never below 0 after a hit
    int Health() const { return m_health; }
    int MaxHealth() const { return m_maxHealth; }

    WorldText* LifeDisplay() const { return m_lifeDisplay.Get(); }
    // The label's punch, while it plays
    const Engine::Tween& LabelTween() const { return _tween; }

    static void Describe(Engine::FieldList<HealthComponent>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowHealth(int value);
    void PunchLabel();
    void SpawnDamageParticle();

    int m_maxHealth = 3;
    Engine::Handle<WorldText> m_lifeDisplay;
    Engine::AssetRef<Engine::Template> m_takeDamageParticlePrefab;
    Engine::Handle<Engine::Transform> m_takeDamageParticleSpawnPoint;
    Engine::Handle<Engine::Animator> m_animator;
    int m_health = 0;
    Engine::Tween _tween;
};

}  // namespace Game::Pickups
