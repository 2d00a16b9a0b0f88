#include "gameplay/enemies/EnemyShoot.h"

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/levels/LevelManager.h"
#include "gameplay/enemies/EnemyServices.h"
#include "gameplay/player/Player.h"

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

void EnemyShoot::Awake() {}

void EnemyShoot::Start() {
    m_gameplayStartSubscription = Levels::LevelManager::SubscribeGameplayStart([this] { OnGameplayStart(); });
}

void EnemyShoot::OnDestroy() {
    if (m_gameplayStartSubscription) Levels::LevelManager::UnsubscribeGameplayStart(m_gameplayStartSubscription);
    m_gameplayStartSubscription = 0;
}

void EnemyShoot::OnGameplayStart() {
    float range = m_shootRange;
    if (range <= 0.0f) {
        const Data::Configs::GameConfig* config = EnemyLinks::GameConfig();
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
}

glm::vec3 EnemyShoot::ShotDirection() const { return m_shootDir; }

void EnemyShoot::Shoot() {}

}  // namespace Game::Enemies
