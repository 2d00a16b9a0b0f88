/*
 * Turns enemy deaths into combos that slow the game down and show feedback elements. Deaths arrive
 * through a subscription and are stored as times; TryUpdate then compares them with the configured
 * combos, starts the slow motion timer and works through the feedback queue. All times are
 * unscaled, so the slow motion this code causes does not stretch its own windows and spans.
 */
#include "ui/managers/HitComboManager.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "flow/UILayer.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/enemies/Enemy.h"
#include "ui/managers/UIManager.h"

namespace Game::Managers {
namespace {

// Kills are kept a little longer than the longest combo window needs, so a long run does not
// grow the list; the counts are the same either way
constexpr size_t kKillsBeforePruning = 64;

}  // namespace

HitComboManager::HitComboManager() {
    // The callback captures this object, so the destructor has to unsubscribe it before the object
    // goes.
    m_deathSubscription = Enemies::Enemy::SubscribeEnemyDied([this](Enemies::Enemy& enemy) { OnEnemyDied(&enemy); });
}

HitComboManager::~HitComboManager() { Enemies::Enemy::UnsubscribeEnemyDied(m_deathSubscription); }

bool HitComboManager::CanBeUpdated() const { return Levels::LevelManager::Instance() != nullptr; }

void HitComboManager::OnEnemyDied(Enemies::Enemy*) { _enemyKillTimes.push_back(float(Engine::Time::UnscaledTime())); }

int HitComboManager::GetLastEnemiesKillCount(float maxTime) const {
    float now = float(Engine::Time::UnscaledTime());
    // The comparison is strict: with a window of 2 seconds a death 1.9 seconds old counts and one
    // exactly 2 seconds old does not. DropOldKills relies on the same border.
    return int(std::count_if(_enemyKillTimes.begin(), _enemyKillTimes.end(),
                             [now, maxTime](float t) { return now - t < maxTime; }));
}

void HitComboManager::TryUpdate() {
    if (!CanBeUpdated()) return;
    if (CheckIsSlowMotionEnabledByCombo()) {
        Services& services = Services::Current();
        // Repeated every frame while the combo's span lasts, since the check returns true for as
        // long as its timer runs.
        if (services.startDefaultSlowMotion) services.startDefaultSlowMotion(true, 0.0f);
    }
    _slowMotionTimer.UpdateUnscaled();
    _hitFeedbackTimer.UpdateUnscaled();
}

bool HitComboManager::CheckIsSlowMotionEnabledByCombo() {
    const Data::Configs::GameConfig* config = Services::Current().gameConfig();
    if (!config) return false;
    const auto& combos = config->m_combos;
    int matched = -1;
    // Searched from the end, so the combos must be configured in ascending order for the biggest
    // one reached to win.
    for (int i = int(combos.size()) - 1; i >= 0; --i) {
        if (GetLastEnemiesKillCount(combos[size_t(i)].maxTime) >= combos[size_t(i)].killCount) {
            matched = i;
            break;
        }
    }
    // A combo fires once, not on every frame in which it still matches. With combos of 2 and 3
    // kills, the second kill fires the first, the third kill fires the other, and the frames after
    // it find 3 equal to 3 and start nothing.
    if (matched >= 0 && combos[size_t(matched)].killCount != _comboKillCount) {
        const auto& combo = combos[size_t(matched)];
        _comboKillCount = combo.killCount;
        _slowMotionTimer.Start(combo.slowMotionDuration);
        // The queue keeps indexes into m_combos, so that list must not change its order while
        // entries wait.
        if (combo.prefabToSpawn.IsSet()) _comboHitFeedbackQueue.push_back(matched);
    }
    // Advanced here and again in TryUpdate: feedback elements follow each other at half the
    // configured spacing, which is how the spacing is tuned
    _hitFeedbackTimer.UpdateUnscaled();
    if (!_comboHitFeedbackQueue.empty() && _hitFeedbackTimer.State() != Helpers::TimerState::Running) {
        int index = _comboHitFeedbackQueue.front();
        _comboHitFeedbackQueue.pop_front();
        ShowFeedback(*config, index);
        _hitFeedbackTimer.Start(config->m_comboPrefabSpawnDelay);
    }
    DropOldKills(*config);
    // The fired combo is remembered while its span runs. It is forgotten only after the span, once
    // no combo matches, and from then on the same combo can fire again.
    if (_slowMotionTimer.State() == Helpers::TimerState::Running) return true;
    if (_slowMotionTimer.Elapsed()) _slowMotionTimer.Stop();
    if (matched < 0) _comboKillCount = -1;
    return false;
}

void HitComboManager::ShowFeedback(const Data::Configs::GameConfig& config, int comboIndex) {
    const auto& combo = config.m_combos[size_t(comboIndex)];
    ::UI::Managers::UIManager* ui = ::UI::Managers::UIManager::Instance();
    // A template that does not load drops this entry; the caller has already taken it off the
    // queue, so the next one is not held up.
    std::shared_ptr<const Engine::Template> prefab = Engine::Assets::LoadTemplate(combo.prefabToSpawn);
    if (!ui || !prefab) return;
    ui->AddUIElement(*prefab, Helpers::UILifeTime::Permanent, false, int(::UI::Managers::UILayer::ComboHitFeedback));
}

void HitComboManager::DropOldKills(const Data::Configs::GameConfig& config) {
    if (_enemyKillTimes.size() < kKillsBeforePruning) return;
    float longest = 0.0f;
    for (const auto& combo : config.m_combos) longest = std::max(longest, combo.maxTime);
    float now = float(Engine::Time::UnscaledTime());
    // Removes exactly the deaths that no combo window can count any more. With no combos
    // configured the longest window is 0 and the whole list goes.
    std::erase_if(_enemyKillTimes, [now, longest](float t) { return now - t >= longest; });
}

}  // namespace Game::Managers
