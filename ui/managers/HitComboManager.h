#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "core/Timer.h"
#include "flow/managers/IHitComboManager.h"

namespace Data::Configs {
struct GameConfig;
}  // namespace Data::Configs

namespace Game::Enemies {
class Enemy;
}  // namespace Game::Enemies

namespace Game::Managers {

// Kills in quick succession. Every enemy death is recorded at its real time; each frame the
// configured combos are matched from the biggest down, a newly reached combo holds the game
// in slow motion for its span and queues its feedback element, and the queued elements are
// shown one after the other on the combo layer. Does nothing while no level is placed
class HitComboManager : public IHitComboManager {
public:
    HitComboManager();
    ~HitComboManager() override;
    HitComboManager(const HitComboManager&) = delete;
    HitComboManager& operator=(const HitComboManager&) = delete;

    // A level manager exists
    bool CanBeUpdated() const;
    void OnEnemyDied(Enemies::Enemy* enemy);
    // Recorded deaths younger than `maxTime` seconds of real time
    int GetLastEnemiesKillCount(float maxTime) const;
    void TryUpdate() override;
    bool CheckIsSlowMotionEnabledByCombo();

    // Every death recorded so far
    size_t RecordedKills() const { return _enemyKillTimes.size(); }
    // The kill count of the combo last fired, -1 for none
    int ComboKillCount() const { return _comboKillCount; }
    size_t QueuedFeedback() const { return _comboHitFeedbackQueue.size(); }

private:
    void ShowFeedback(const Data::Configs::GameConfig& config, int comboIndex);
    void DropOldKills(const Data::Configs::GameConfig& config);

    Helpers::Timer _slowMotionTimer;
    Helpers::Timer _hitFeedbackTimer;
    std::deque<int> _comboHitFeedbackQueue;
    std::vector<float> _enemyKillTimes;
    int _comboKillCount = -1;
    int m_deathSubscription = -1;
};

}  // namespace Game::Managers
