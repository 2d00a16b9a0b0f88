#include "gameplay/enemies/EnemyShoot.h"

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/player/Player.h"
#include "gameplay/projectiles/ProjectileParam.h"
#include "gameplay/projectiles/ProjectileSpawner.h"

namespace Game::Enemies {

void EnemyShoot::Describe(Engine::FieldList<EnemyShoot>& f) {
    f.Field("m_delay", &EnemyShoot::m_delay);
    f.Field("m_waitAnimDelay", &EnemyShoot::m_waitAnimDelay);
    f.Field("m_shootRange", &EnemyShoot::m_shootRange);
    f.Field("m_shootMinRange", &EnemyShoot::m_shootMinRange);
    f.Field("m_shootStraightForward", &EnemyShoot::m_shootStraightForward);
    f.Field("m_useShootDir", &EnemyShoot::m_useShootDir);
    f.Field("m_shootDir", &EnemyShoot::m_shootDir);
}

void EnemyShoot::Awake() { _projectileSpawner = GetComponent<Projectiles::ProjectileSpawner>(); }

void EnemyShoot::Start() {
    m_gameplayStartSubscription = Levels::LevelManager::SubscribeGameplayStart([this] { OnGameplayStart(); });
    // Switched on in the middle of a run (by a level trigger): the start it waits for is past
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    if (level && level->IsGameplay()) OnGameplayStart();
}

void EnemyShoot::OnDestroy() {
    if (m_gameplayStartSubscription) Levels::LevelManager::UnsubscribeGameplayStart(m_gameplayStartSubscription);
    m_gameplayStartSubscription = 0;
}

void EnemyShoot::OnGameplayStart() {
    float range = m_shootRange;
    if (range <= 0.0f) {
        const Data::Configs::GameConfig* config = Managers::Services::Current().gameConfig();
        range = config ? config->m_enemyRangeStartShoot : 7.0f;
    }
    _currentMaxRange = range * range;
    _timerDelay.Start(0.0f);
    _timerAnim.Start(0.0f);
}

void EnemyShoot::ForceSetDelayTimerElapsed() { _timerDelay.ForceSetElapsed(); }

void EnemyShoot::Update() {
    _timerDelay.Update();
    _timerAnim.Update();

    Players::Player* player = Players::Player::Current();
    m_isShooting = false;
    if (player) {
        glm::vec3 toPlayer = player->GetTransform()->Position() - GetTransform()->Position();
        float distanceSquared = glm::dot(toPlayer, toPlayer);
        m_isShooting = distanceSquared > m_shootMinRange * m_shootMinRange && distanceSquared < _currentMaxRange &&
                       _timerDelay.Elapsed();
    }

    Projectiles::ProjectileSpawner* spawner = _projectileSpawner.Get();
    if (!m_isShooting || !_timerDelay.Elapsed() || !spawner || spawner->IsSpawningProjectiles()) return;
    if (_hasShot && _timerAnim.Elapsed()) {
        _timerAnim.Start(m_waitAnimDelay);
        _hasShot = false;
    }
    if (!_timerAnim.Elapsed()) return;
    Shoot();
}

glm::vec3 EnemyShoot::ShotDirection() const {
    if (m_shootStraightForward) return m_useShootDir ? m_shootDir : -GetTransform()->Forward();
    Players::Player* player = Players::Player::Current();
    Projectiles::ProjectileSpawner* spawner = _projectileSpawner.Get();
    if (!player || !spawner) return glm::vec3(0.0f);
    Engine::Transform* spawnPoint = spawner->m_projectileSpawnTrans.Get();
    if (!spawnPoint) spawnPoint = spawner->GetTransform();
    glm::vec3 toTarget = player->ProjectileTargetPosition() - spawnPoint->Position();
    float length = glm::length(toTarget);
    return length < 0.00001f ? glm::vec3(0.0f) : toTarget / length;
}

void EnemyShoot::Shoot() {
    Projectiles::ProjectileSpawner* spawner = _projectileSpawner.Get();
    spawner->SpawnProjectiles({Projectiles::ProjectileParam{ShotDirection(), false, GetGameObject()}});
    _timerDelay.Start(m_delay);
    _hasShot = true;
}

}  // namespace Game::Enemies
