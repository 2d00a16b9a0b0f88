#pragma once

#include <glm/glm.hpp>

#include "core/Timer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Game::Projectiles {
class ProjectileSpawner;
}  // namespace Game::Projectiles

namespace Game::Enemies {

// A shooter: once the run has started and the player is between its minimum and maximum
// range, it winds up, fires one projectile through the spawner on its object, pauses, and
// winds up again. It runs on game time, so slow motion slows its rhythm
class EnemyShoot : public Engine::Behaviour {
public:
    // The run started: the range opens and the first wind-up may begin at once
    void OnGameplayStart();
    // The pause after a shot is over at once
    void ForceSetDelayTimerElapsed();

    bool IsShooting() const { return m_isShooting; }
    // Squared metres; 0 until the run starts, so nothing is in range before it
    float CurrentMaxRange() const { return _currentMaxRange; }

    static void Describe(Engine::FieldList<EnemyShoot>& f);

    // Seconds between a shot and the next wind-up
    float m_delay = 2.0f;
    // Seconds of wind-up before each shot
    float m_waitAnimDelay = 0.0f;
    // Metres; 0 or less: the game configuration's m_enemyRangeStartShoot
    float m_shootRange = 0.0f;
    // Metres; closer than this it does not shoot
    float m_shootMinRange = 0.0f;
    // Shoot along a fixed direction instead of at the player
    bool m_shootStraightForward = false;
    // With m_shootStraightForward: m_shootDir, else the enemy's back (-z)
    bool m_useShootDir = true;
    glm::vec3 m_shootDir{0.0f, 0.0f, -1.0f};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    glm::vec3 ShotDirection() const;
    void Shoot();

    Engine::Handle<Projectiles::ProjectileSpawner> _projectileSpawner;
    float _currentMaxRange = 0.0f;
    bool _hasShot = true;
    Helpers::Timer _timerDelay;
    Helpers::Timer _timerAnim;
    bool m_isShooting = false;
    int m_gameplayStartSubscription = 0;
};

}  // namespace Game::Enemies
