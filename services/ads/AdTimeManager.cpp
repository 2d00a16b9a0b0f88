#include "services/ads/AdTimeManager.h"

#include <charconv>
#include <chrono>
#include <limits>

#include "core/EventManager.h"
#include "core/events/AdEvents.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"

namespace Helpers {
namespace {

constexpr const char* kTag = "ADS";
constexpr float kNever = std::numeric_limits<float>::max();
// The two top bits of a stored date-time hold its kind: 01 is UTC
constexpr int64_t kUtcKind = int64_t(1) << 62;
constexpr int64_t kTicksMask = kUtcKind - 1;
constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

void AdTimeManager::Create(int adIdRewarded) {
    if (m_isCreated) return;
    m_isCreated = true;
    m_adIdRewarded = adIdRewarded;
    if (m_interStartTimerOnGameStartup) SetTimeLastInterstitialAdClosedNow();
    EventManager::AddListener(this, BaseEvents::AppLovinClosedAdEvent::ID);
}

void AdTimeManager::OnDestroy() {
    if (m_isCreated) EventManager::RemoveListener(this, BaseEvents::AppLovinClosedAdEvent::ID);
}

float AdTimeManager::Since(float time) { return time == 0.0f ? kNever : Engine::Time::RealtimeSinceStartup() - time; }

bool AdTimeManager::IsAllowedToShowInterstitialAd() const {
    SW_ASSERT(m_isCreated, "the ad pacing is created before it is asked");
    if (ad_inter == 0) return false;
    if (GetLevelsCompletedCount() < min_level_interstitial) return false;
    if (TimeSinceLastInterstitialAdClosed() < float(interstitial_timer)) return false;
    if (TimeSinceLastRewardedAdClosed() < float(rv_inter_delay)) return false;
    if (!m_hooks.hasInternet || !m_hooks.hasInternet()) return false;
    return m_hooks.isPrivacyPolicyDone && m_hooks.isPrivacyPolicyDone();
}

bool AdTimeManager::IsAllowedToShowRewardedAd() const {
    SW_ASSERT(m_isCreated, "the ad pacing is created before it is asked");
    if (ad_reward == 0) return false;
    if (TimeSinceLastRewardedAdClosed() < float(ad_reward_frequency)) return false;
    return (m_hooks.hasInternet && m_hooks.hasInternet()) || IsRewardedAdLoaded();
}

bool AdTimeManager::IsAllowedToShowReviewPrompt() const {
    SW_ASSERT(m_isCreated, "the ad pacing is created before it is asked");
    if (review_prompt_enabled == 0) return false;
    if (m_useCustomReviewPrompt && Engine::Preferences::GetInt(kReviewPromptDoneKey, 0) != 0) return false;
    if (GetLevelsCompletedCount() < review_prompt_min_levels_completed) return false;
    return TimeSinceLastReviewPrompt() >= float(review_prompt_frequency);
}

void AdTimeManager::ShowReviewPromptIfAllowed() {
    if (!IsAllowedToShowReviewPrompt()) return;
    SetTimeLastReviewPromptNow();
    SaveHasSeenReviewPrompt();
    Engine::Log::Info(kTag, "android request review via custom window");
    if (m_hooks.openReviewPrompt) m_hooks.openReviewPrompt();
}

void AdTimeManager::OnEvent(const BaseEvents::BaseEvent& baseEvent) {
    if (baseEvent.id != BaseEvents::AppLovinClosedAdEvent::ID) return;
    const auto& closed = static_cast<const BaseEvents::AppLovinClosedAdEvent&>(baseEvent);
    if (closed.adId == m_adIdRewarded) SetTimeLastRewardedAdClosedNow();
    else SetTimeLastInterstitialAdClosedNow();
}

void AdTimeManager::SetTimeLastInterstitialAdClosedNow() {
    m_timeLastInterstitialAdClosed = Engine::Time::RealtimeSinceStartup();
}

void AdTimeManager::SetTimeLastRewardedAdClosedNow() {
    m_timeLastRewardedAdClosed = Engine::Time::RealtimeSinceStartup();
}

int64_t AdTimeManager::UtcTicksNow() const {
    if (m_hooks.utcTicksNow) return m_hooks.utcTicksNow();
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
}

void AdTimeManager::SetTimeLastReviewPromptNow() {
    Engine::Preferences::SetString(m_timeLastReviewPromptKey, ReviewPromptTimeText(UtcTicksNow()));
    Engine::Preferences::Save();
}

float AdTimeManager::TimeSinceLastReviewPrompt() const {
    std::optional<int64_t> stored = ParseReviewPromptTime(Engine::Preferences::GetString(m_timeLastReviewPromptKey));
    if (!stored) return kNever;
    return float(double(UtcTicksNow() - *stored) / double(kTicksPerSecond));
}

std::string AdTimeManager::ReviewPromptTimeText(int64_t utcTicks) {
    return std::to_string((utcTicks & kTicksMask) | kUtcKind);
}

std::optional<int64_t> AdTimeManager::ParseReviewPromptTime(const std::string& text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
    return value & kTicksMask;
}

}  // namespace Helpers
