/*
 * Keeps a displayed balance that trails the real one: changes arrive through AddCurrencyEvent,
 * wait on timers, and then become the target of a text animator that Update advances. Gains with
 * flyers enabled are queued in m_events first, and starting their flyers is what schedules the
 * count; other changes schedule it directly. Coin pick-ups come in separately, are kept briefly as
 * screen positions, and lend a start point to gains that bring none. The timers here run on
 * unscaled time, so slow motion does not stretch the waits.
 */
#include "ui/components/CurrencyDisplayManager.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "flow/managers/Services.h"
#include "gameplay/pickups/Collectable.h"
#include "ui/components/UIFlyerSpawner.h"

namespace Helpers {

namespace {

// A pick-up is announced on the bus within a frame or two; older ones were never announced
constexpr double kCollectedCoinSeconds = 0.25;

}  // namespace

void CurrencyDisplayManager::Describe(Engine::FieldList<CurrencyDisplayManager>& f) {
    f.Field("m_currencyType", &CurrencyDisplayManager::m_currencyType);
    f.Field("m_textUpdateDuration", &CurrencyDisplayManager::m_textUpdateDuration);
    f.Field("m_flyerSpawnEnabled", &CurrencyDisplayManager::m_flyerSpawnEnabled);
    f.Field("m_flyerSpawner", &CurrencyDisplayManager::m_flyerSpawner);
    f.Field("m_flyerSpawnerData", &CurrencyDisplayManager::m_flyerSpawnerData);
    f.Field("m_vibrationCurrencyAdded", &CurrencyDisplayManager::m_vibrationCurrencyAdded);
    f.Field("m_vibrationWithSoundDeltaTime", &CurrencyDisplayManager::m_vibrationWithSoundDeltaTime);
    f.Field("m_soundId", &CurrencyDisplayManager::m_soundId);
    f.Field("m_flyFromCollectedCoins", &CurrencyDisplayManager::m_flyFromCollectedCoins);
}

void CurrencyDisplayManager::Awake() {
    if (!m_flyFromCollectedCoins) return;
    // The callback holds a handle and not a plain pointer, so a call that comes after the display
    // is gone finds null and does nothing.
    Engine::Handle<CurrencyDisplayManager> self(this);
    m_coinSubscription = Game::Pickups::Collectable::OnCoinCollected.Add([self](glm::vec3 worldPosition) {
        if (CurrencyDisplayManager* display = self.Get()) display->OnCoinCollected(worldPosition);
    });
}

void CurrencyDisplayManager::OnDestroy() {
    // An id of -1 means no subscription, as when Awake returned early.
    if (m_coinSubscription >= 0) Game::Pickups::Collectable::OnCoinCollected.Remove(m_coinSubscription);
    m_coinSubscription = -1;
}

void CurrencyDisplayManager::OnCoinCollected(const glm::vec3& worldPosition) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    glm::vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    // Behind the camera it has no place on screen
    if (viewport.z <= 0.0f) return;
    // Viewport coordinates are fractions of the screen: (0.5, 0.25) on 1080 by 1920 becomes pixel
    // (540, 480).
    glm::vec2 screen = glm::vec2(viewport) * glm::vec2(Engine::Screen::Size());
    DropOldCollectedCoins();
    m_collectedCoins.push_back({screen, Engine::Time::UnscaledTime()});
}

void CurrencyDisplayManager::DropOldCollectedCoins() {
    double now = Engine::Time::UnscaledTime();
    std::erase_if(m_collectedCoins,
                  [now](const CollectedCoin& coin) { return now - coin.time > kCollectedCoinSeconds; });
}

// Takes the oldest position and removes it, so each pick-up serves one gain and several gains use
// them in the order of collection.
std::optional<glm::vec2> CurrencyDisplayManager::TakeCollectedCoin() {
    DropOldCollectedCoins();
    if (m_collectedCoins.empty()) return std::nullopt;
    glm::vec2 screen = m_collectedCoins.front().screenPosition;
    m_collectedCoins.erase(m_collectedCoins.begin());
    return screen;
}

void CurrencyDisplayManager::Create(int64_t initialValue, const Game::Managers::ISettings& settings) {
    m_settings = &settings;
    ResetCurrencyValue(initialValue);
}

// Jumps to the value without a count. Queued gains and both timers are dropped too, or a change
// from before the reset could still start a count or flyers afterwards.
void CurrencyDisplayManager::ResetCurrencyValue(int64_t initialValue) {
    m_textAnimator.Reset(double(initialValue), true, m_textUpdateDuration, 0.001f);
    m_currentValue = initialValue;
    m_newAmount = initialValue;
    m_events.clear();
    m_textUpdateTimer.Stop();
    m_vibrationTimer.Stop();
}

void CurrencyDisplayManager::SetFlyerTarget(Engine::Transform* target) { m_flyerSpawnerData.endTransform = target; }

// newAmount is the whole balance after the change, not the difference. Only the latest is kept for
// the count: from 100, gains of 10 and 20 that both arrive before the count starts leave 130 in
// m_newAmount, and it runs straight there. An amountAdded of zero is ignored, newAmount included.
void CurrencyDisplayManager::AddCurrencyEvent(int64_t newAmount, int64_t amountAdded, float delay,
                                              std::optional<glm::vec2> startScreenPos) {
    if (amountAdded == 0) return;
    m_newAmount = newAmount;
    if (m_flyerSpawnEnabled && amountAdded > 0) {
        if (!startScreenPos) startScreenPos = TakeCollectedCoin();
        CurrencyEvent gain{newAmount, amountAdded, delay, std::nullopt, std::nullopt};
        if (startScreenPos) gain.startScreenPos = glm::vec3(*startScreenPos, 0.0f);
        m_events.push_back(std::move(gain));
        return;
    }
    // Spending, and gains while flyers are disabled, need only the delay before the count.
    m_textUpdateTimer.Start(delay);
}

void CurrencyDisplayManager::Update() {
    // Without valid spawner data the gains stay queued and their delays do not advance. This runs
    // before the text timer is updated, so a timer started here already advances in the same
    // frame.
    if (m_flyerSpawnEnabled && m_flyerSpawnerData.IsValid()) SpawnPendingFlyers();

    m_textUpdateTimer.UpdateUnscaled();
    if (m_textUpdateTimer.Elapsed()) {
        m_textUpdateTimer.Stop();
        m_textAnimator.SetTargetValue(double(m_newAmount));
        // Raised for spending as well, since both kinds of change share this timer.
        m_eventAddedCurrency.Invoke();
    }

    m_textAnimator.Update();
    // The cast drops the fraction, so a count passing 104.9 shows 104.
    m_currentValue = int64_t(m_textAnimator.CurrentValue);
    UpdateTicks();
}

void CurrencyDisplayManager::SpawnPendingFlyers() {
    // From the last gain to the first, as each may be dropped on the way
    for (size_t i = m_events.size(); i-- > 0;) {
        CurrencyEvent& gain = m_events[i];
        // The timer is created on the first pass that sees the gain, so the delay is counted from
        // then and not from AddCurrencyEvent. With a delay of 0.5 and flyers that take 1 second,
        // the count is set to start after 1.5.
        if (!gain.flyerSpawnTimer) {
            gain.flyerSpawnTimer.emplace();
            gain.flyerSpawnTimer->Start(gain.delay);
            // The count starts when the first flyers can have arrived
            m_textUpdateTimer.Start(gain.delay + m_flyerSpawnerData.FlyerDuration());
        }
        gain.flyerSpawnTimer->UpdateUnscaled();
        if (!gain.flyerSpawnTimer->Elapsed()) continue;
        // Works on a clone so that this gain's start position does not stay in the shared data for
        // the next one.
        UI::Components::UIFlyerSpawnerData data = m_flyerSpawnerData.Clone();
        if (gain.startScreenPos) data.startScreenPos = gain.startScreenPos;
        if (auto* spawner = m_flyerSpawner.Get()) spawner->Spawn(data);
        // Erasing shifts only later gains, which this backward loop has already visited. The gain
        // goes even if there is no spawner.
        m_events.erase(m_events.begin() + std::ptrdiff_t(i));
    }
}

// Runs only while the number rises towards its target, and gives at most one tick a frame however
// long the frame was.
void CurrencyDisplayManager::UpdateTicks() {
    if (m_textAnimator.IsDone() || m_textAnimator.TargetValue() < m_textAnimator.CurrentValue) return;
    if (m_vibrationTimer.State() == TimerState::Disabled) m_vibrationTimer.Start(m_vibrationWithSoundDeltaTime);
    m_vibrationTimer.UpdateUnscaled();
    if (!m_vibrationTimer.Elapsed()) return;
    m_vibrationTimer.Stop();
    Game::Managers::Services& services = Game::Managers::Services::Current();
    if (services.playSound) services.playSound(m_soundId);
    if (services.vibrate) services.vibrate(m_vibrationCurrencyAdded);
}

}  // namespace Helpers
