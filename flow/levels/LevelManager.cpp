#include "flow/levels/LevelManager.h"

#include <limits>
#include <string>
#include <utility>

#include "core/EventManager.h"
#include "core/config/GameConfig.h"
#include "core/events/LevelEvents.h"
#include "core/save/SaveDataManager.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/core/GameObject.h"
#include "flow/IPlayer.h"
#include "flow/levels/ILevelActors.h"
#include "flow/managers/Services.h"

namespace Game::Levels {

namespace {

struct StaticState {
    LevelManager* instance = nullptr;
    std::vector<std::pair<int, std::function<void()>>> gameplayStartListeners;
    int nextListenerId = 1;
};

StaticState& Statics() {
    static StaticState state;
    return state;
}

Managers::Services& Services() { return Managers::Services::Current(); }

ILevelPlayer* AsLevelPlayer(Players::IPlayer* player) { return dynamic_cast<ILevelPlayer*>(player); }

}  // namespace

void LevelManager::ResetForTests() { Statics() = StaticState{}; }

LevelManager* LevelManager::Instance() { return Statics().instance; }

int LevelManager::SubscribeGameplayStart(std::function<void()> listener) {
    int id = Statics().nextListenerId++;
    Statics().gameplayStartListeners.emplace_back(id, std::move(listener));
    return id;
}

void LevelManager::UnsubscribeGameplayStart(int id) {
    auto& listeners = Statics().gameplayStartListeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

LevelManager::LevelManager() = default;

LevelManager::~LevelManager() {
    // A level destroyed before it woke still must not leave a dangling instance
    if (Statics().instance == this) Statics().instance = nullptr;
}

void LevelManager::Describe(Engine::FieldList<LevelManager>& f) {
    f.Inherit<Helpers::ScenePrefabBase>();
    f.Field("m_difficulty", &LevelManager::m_difficulty);
    f.Field("m_levelIcon", &LevelManager::m_levelIcon);
    f.Field("m_weaponOptions", &LevelManager::m_weaponOptions);
    f.Field("spline", &LevelManager::spline);
}

void LevelManager::Awake() {
    Statics().instance = this;
    m_wasSlicedTrySwordTrigger = false;
}

void LevelManager::Start() {
    ScenePrefabBase::Start();
    if (auto* save = SaveData()) save->Data().m_equippedWeaponType = Data::Enums::WeaponType::Sword;
    Services().onWeaponReset();
    m_commonLevelConfig = Services().commonLevelConfig();

    _hasBoss = AnyActiveBoss(true);
    ChangeState(LevelState::WaitingToStart);
    if (const Data::Configs::GameConfig* config = Services().gameConfig()) m_collectedCoins += config->m_coinsOnWin;
}

void LevelManager::OnDestroy() {
    if (Statics().instance == this) Statics().instance = nullptr;
}

void LevelManager::ChangeState(LevelState newState) {
    if (newState == m_state) return;
    _stateTimer.Stop();
    switch (newState) {
        case LevelState::Win:
            _stateTimer.Start(m_commonLevelConfig ? m_commonLevelConfig->WinDelay(_hasBoss) : 0.0f);
            Services().playSound("won");
            if (m_wasSlicedTrySwordTrigger)
                if (auto* save = SaveData()) save->IncreaseOrResetTrySkinIndex();
            break;
        case LevelState::Lost:
            _stateTimer.Start(m_commonLevelConfig ? m_commonLevelConfig->LoseDelayInLevels() : 0.0f);
            Services().playSound("lost");
            break;
        case LevelState::UserInput: {
            bool gdpr = Services().gdprInitialized();
            Players::IPlayer* player = Player();
            if (!gdpr && !player) return;
            if (m_state == LevelState::WaitingToStart) {
                // A copy: a listener may unsubscribe while it is told
                auto listeners = Statics().gameplayStartListeners;
                for (auto& [id, listener] : listeners) listener();
            }
            if (ILevelPlayer* runner = AsLevelPlayer(player)) runner->StartPathMovement();
            break;
        }
        default: break;
    }
    m_state = newState;
}

void LevelManager::StartGameplay() {
    if (auto* save = SaveData()) save->TryResetSkinProgress();
    Services().onStartGameplay();
    if (m_state == LevelState::WaitingToStart) ChangeState(LevelState::UserInput);
}

void LevelManager::Lose() {
    if (m_state != LevelState::Win) ChangeState(LevelState::Lost);
}

bool LevelManager::AcceptsSkip() const {
    return m_state == LevelState::WaitingToStart || m_state == LevelState::UserInput || m_state == LevelState::Lost;
}

void LevelManager::SkipLevel() {
    _skipLevelPending = true;
    TrySkipLevel();
}

void LevelManager::TrySkipLevel() {
    if (!AcceptsSkip()) return;
    ChangeState(LevelState::Win);
    _skipLevelPending = false;
}

void LevelManager::ForceCompleteLevelWin() { ChangeState(LevelState::Win); }

void LevelManager::AddCoinsDuringLevel(int coins, float delay) {
    if (coins <= 0) return;
    if (auto* save = SaveData()) save->AddCoins(int64_t(coins), delay);
    m_coinsAddedDuringLevel += coins;
}

bool LevelManager::IsDefaultLevelWin() const {
    ILevelPlayer* runner = AsLevelPlayer(Player());
    return runner && runner->HasReachedEnd();
}

void LevelManager::DestroyAllProjectiles() {
    for (ILevelProjectile* projectile : GetGameObject()->GetComponentsInChildren<ILevelProjectile>(true))
        if (auto* component = dynamic_cast<Engine::Component*>(projectile))
            Engine::Object::Destroy(component->GetGameObject());
}

ILevelCameraTarget* LevelManager::GetClosestCameraTarget(const glm::vec3& position,
                                                         const glm::vec3& fallbackDir) const {
    auto normalised = [](const glm::vec3& v) {
        float length = glm::length(v);
        return length <= 0.00001f ? glm::vec3(0.0f) : v / length;
    };
    const glm::vec3 forward = normalised(fallbackDir);
    ILevelCameraTarget* best = nullptr;
    float bestDistanceSq = std::numeric_limits<float>::max();
    for (ILevelCameraTarget* target : GetGameObject()->GetComponentsInChildren<ILevelCameraTarget>()) {
        if (!target->IsTargetEnabled()) continue;
        glm::vec3 offset = target->TargetPosition() - position;
        float distanceSq = glm::dot(offset, offset);
        float rangeSq = target->MaxRange() * target->MaxRange();
        bool inRange = distanceSq < rangeSq || rangeSq < std::numeric_limits<float>::min();
        if (distanceSq < bestDistanceSq && glm::dot(normalised(offset), forward) > 0.0f && inRange) {
            best = target;
            bestDistanceSq = distanceSq;
        }
    }
    return best;
}

// The level's own zones only: another level still in the scene (one being replaced) has its own
bool LevelManager::IsPlayerInNoSlowMotionZone() const {
    auto* player = dynamic_cast<Engine::Component*>(Player());
    if (!player) return false;
    for (const ILevelNoSlowMotionZone* zone : GetGameObject()->GetComponentsInChildren<ILevelNoSlowMotionZone>())
        if (zone->HoldsPlayer(*player->GetGameObject())) return true;
    return false;
}

void LevelManager::UpdateSlowMotion() {
    ILevelPlayer* runner = AsLevelPlayer(Player());
    if (!runner || (runner->PathSpeed() >= 0.0f && !IsPlayerInNoSlowMotionZone())) return;
    if (auto* timeScale = Helpers::TimeScaleManager::Instance()) timeScale->StopSlowMotion();
}

void LevelManager::SerializeFields() {
    spline = Engine::Handle<Engine::Spline>(GetGameObject()->GetComponentInChildren<Engine::Spline>(true));
}

bool LevelManager::IsBonusLevel() const { return GetGameObject()->Name().find("Bonus") != std::string::npos; }

void LevelManager::Update() {
    if (!Player()) return;
    _stateTimer.UpdateUnscaled();
    if (_skipLevelPending) TrySkipLevel();
    UpdateSlowMotion();
    switch (m_state) {
        case LevelState::Win:
            if (_stateTimer.Elapsed()) {
                _stateTimer.Stop();
                Helpers::EventManager::QueueEvent(
                    std::make_unique<BaseEvents::LevelCompletedEvent>(CurrentLevelIndex()));
            }
            break;
        case LevelState::Lost:
            if (_stateTimer.Elapsed()) {
                _stateTimer.Stop();
                Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::LevelFailedEvent>(CurrentLevelIndex()));
            }
            break;
        case LevelState::UserInput:
            if (IsDefaultLevelWin()) ChangeState(LevelState::Win);
            if (_hasBoss && !AnyActiveBoss(false)) ChangeState(LevelState::Win);
            break;
        default: break;
    }
}

bool LevelManager::AnyActiveBoss(bool includeInactive) const {
    for (ILevelEnemy* enemy : GetGameObject()->GetComponentsInChildren<ILevelEnemy>(includeInactive))
        if (enemy->IsBoss()) return true;
    return false;
}

Players::IPlayer* LevelManager::Player() const { return Services().player(); }

Managers::SaveDataManager* LevelManager::SaveData() const { return Services().saveDataManager(); }

int LevelManager::CurrentLevelIndex() const { return Services().currentLevelIndex(); }

}  // namespace Game::Levels
