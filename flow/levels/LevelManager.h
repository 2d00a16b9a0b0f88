#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/Timer.h"
#include "core/config/CommonLevelConfig.h"
#include "core/config/EnumNames.h"
#include "core/config/LevelEnums.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "engine/spline/Spline.h"
#include "flow/levels/ILevelManager.h"
#include "flow/levels/ScenePrefabBase.h"
#include "flow/levels/WeaponOption.h"

namespace Game::Managers {
class SaveDataManager;
}  // namespace Game::Managers

namespace Game::Players {
class IPlayer;
}  // namespace Game::Players

namespace Game::Levels {

class ILevelCameraTarget;

// The root of every level: runs the level from waiting to start through the run to a win or
// a loss, holds the tallies of this attempt and announces the result after a delay in real
// time, so slow motion never stretches the wait for the result screens
class LevelManager : public Helpers::ScenePrefabBase, public ILevelManager {
public:
    // Forgets the instance and the gameplay-start subscribers
    static void ResetForTests();

    // The manager of the level placed last; replaced by each newly placed level
    static LevelManager* Instance();
    // Raised when a run starts from WaitingToStart; returns an id for Unsubscribe
    static int SubscribeGameplayStart(std::function<void()> listener);
    static void UnsubscribeGameplayStart(int id);

    LevelManager();
    ~LevelManager() override;

    void ChangeState(LevelState newState);
    void StartGameplay();
    void Lose();
    // Applied now when the state accepts it, else as soon as it does
    void SkipLevel();
    void TrySkipLevel();
    void ForceCompleteLevelWin();
    // Credits the save data at once; zero and negative amounts are ignored
    void AddCoinsDuringLevel(int coins, float delay);
    bool IsDefaultLevelWin() const;
    void DestroyAllProjectiles();
    // The nearest active camera target in front of `fallbackDir` and within its own range;
    // the earlier in child order on equal distances; null when none qualifies
    ILevelCameraTarget* GetClosestCameraTarget(const glm::vec3& position, const glm::vec3& fallbackDir) const;
    void UpdateSlowMotion();
    // Authoring helper: takes the first path among the level's children, inactive ones too
    void SerializeFields();

    LevelState State() const override { return m_state; }
    int CollectedKeys() const override { return m_collectedKeys; }
    int CoinsAddedDuringLevel() const override { return m_coinsAddedDuringLevel; }
    Engine::Spline* Spline() const override { return spline.Get(); }

    void AddCollectedKeys(int keys) { m_collectedKeys += keys; }
    int CollectedCoins() const { return m_collectedCoins; }
    void SetCollectedCoins(int coins) { m_collectedCoins = coins; }
    bool WasSlicedTrySwordTrigger() const { return m_wasSlicedTrySwordTrigger; }
    void SetWasSlicedTrySwordTrigger(bool value) { m_wasSlicedTrySwordTrigger = value; }
    int TrySkinIndex() const { return m_trySkinIndex; }
    void SetTrySkinIndex(int index) { m_trySkinIndex = index; }
    bool HasBoss() const { return _hasBoss; }
    bool IsGameplay() const { return m_state == LevelState::UserInput; }
    bool IsBonusLevel() const;
    bool IsPlayerInNoSlowMotionZone() const;
    const std::vector<WeaponOption>& WeaponOptions() const { return m_weaponOptions; }

    static void Describe(Engine::FieldList<LevelManager>& f);

    Engine::Handle<Engine::Spline> spline;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool AcceptsSkip() const;
    bool AnyActiveBoss(bool includeInactive) const;
    Players::IPlayer* Player() const;
    Managers::SaveDataManager* SaveData() const;
    int CurrentLevelIndex() const;

    Data::Enums::LevelDifficulty m_difficulty = Data::Enums::LevelDifficulty::Easy;
    Data::Enums::LevelIcon m_levelIcon = Data::Enums::LevelIcon::Normal;
    std::vector<WeaponOption> m_weaponOptions;
    bool _hasBoss = false;
    bool _skipLevelPending = false;
    Helpers::Timer _stateTimer;
    std::shared_ptr<const Data::Configs::CommonLevelConfig> m_commonLevelConfig;
    int m_collectedCoins = 0;
    int m_collectedKeys = 0;
    bool m_wasSlicedTrySwordTrigger = false;
    int m_trySkinIndex = -1;
    LevelState m_state = LevelState::Invalid;
    int m_coinsAddedDuringLevel = 0;
};

}  // namespace Game::Levels
