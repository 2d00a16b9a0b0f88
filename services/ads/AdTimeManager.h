#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/IEventListener.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "services/IAdTimeManager.h"

namespace Helpers {

// When the game may show an interstitial, a rewarded video or the review prompt, and the
// clocks those rules need. Times are real seconds since start-up, kept in memory only; the
// review prompt's time persists as a UTC date-time in the preferences
class AdTimeManager : public Engine::Behaviour, public IAdTimeManager, public IEventListener {
public:
    static constexpr const char* m_timeLastReviewPromptKey = "time_last_review_prompt";
    static constexpr const char* kReviewPromptDoneKey = "review_prompt_done";

    // What the rules ask of the layers above; an empty hook answers no
    struct Hooks {
        std::function<bool()> hasInternet;
        // The window manager exists and its consent flow has finished
        std::function<bool()> isPrivacyPolicyDone;
        // Opens the review prompt window
        std::function<void()> openReviewPrompt;
        // 100-nanosecond ticks since 0001-01-01 UTC; the system clock when empty
        std::function<int64_t()> utcTicksNow;
    };
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // The review prompt window's template; the openReviewPrompt hook adds it on this layer
    Engine::AssetRef<Engine::Template> m_reviewPromptPrefab;
    int m_reviewPromptUILayer = 10000;
    int ad_inter = 1;
    int ad_reward = 1;
    int ad_banner = 1;
    int min_level_interstitial = 3;
    int interstitial_timer = 15;
    bool m_interStartTimerOnGameStartup = false;
    int ad_reward_frequency = 0;
    int rv_inter_delay = 0;
    int review_prompt_enabled = 1;
    int review_prompt_min_levels_completed = 2;
    int review_prompt_frequency = 180;
    bool m_useCustomReviewPrompt = true;

    void Create(int adIdRewarded) override;
    bool IsCreated() const { return m_isCreated; }

    virtual int GetLevelsCompletedCount() const = 0;
    virtual bool HasSeenReviewPrompt() const = 0;
    virtual void SaveHasSeenReviewPrompt() = 0;
    virtual bool IsRewardedAdLoaded() const = 0;
    virtual bool IsAllowedToShowInterstitialAd() const;
    virtual bool IsAllowedToShowRewardedAd() const;
    virtual bool IsAllowedToShowReviewPrompt() const;
    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

    void ShowReviewPromptIfAllowed() override;
    void SetTimeLastInterstitialAdClosedNow();
    void SetTimeLastRewardedAdClosedNow();
    void SetTimeLastReviewPromptNow();
    float TimeSinceLastInterstitialAdClosed() const { return Since(m_timeLastInterstitialAdClosed); }
    float TimeSinceLastRewardedAdClosed() const { return Since(m_timeLastRewardedAdClosed); }
    float TimeSinceLastReviewPrompt() const;

    // The stored text of a review prompt time: the ticks with the UTC marker bit, in decimal
    static std::string ReviewPromptTimeText(int64_t utcTicks);
    // The ticks back from that text; none for "0", garbage or anything out of range
    static std::optional<int64_t> ParseReviewPromptTime(const std::string& text);

protected:
    void OnDestroy() override;

private:
    static float Since(float time);
    int64_t UtcTicksNow() const;

    Hooks m_hooks;
    bool m_isCreated = false;
    float m_timeLastRewardedAdClosed = 0.0f;
    float m_timeLastInterstitialAdClosed = 0.0f;
    int m_adIdRewarded = 0;
};

}  // namespace Helpers
