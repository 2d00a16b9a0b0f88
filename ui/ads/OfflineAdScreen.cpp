/*
 * Mirrors the state of the offline ad SDK onto UI objects by polling it every frame. Update
 * handles the back key, then refreshes the full-screen ad, the banner and the debugger in turn.
 * Button handlers change the SDK or the confirmation flag and rerun the matching refresh, so the
 * result shows at once. Attach supplies the SDK; without one, all three parts stay hidden. A
 * static pointer makes the latest awakened screen reachable from elsewhere.
 */
#include "ui/ads/OfflineAdScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/OfflineAdMediationSdk.h"
#include "ui/components/UISafeArea.h"

namespace UI::Ads {
namespace {

// Runs every frame, so it touches the object only when its own flag differs. An unset handle is
// skipped.
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}

// The component form switches the whole object that owns it, so a button disappears along with its
// children.
template <class T>
void SetActive(const Engine::Handle<T>& component, bool active) {
    if (T* c = component.Get(); c && c->GetGameObject()->ActiveSelf() != active) c->GetGameObject()->SetActive(active);
}

// Asks for activity in the hierarchy, unlike SetActive: a close button whose own flag is on still
// counts as hidden while its parent is off.
template <class T>
bool IsShown(const Engine::Handle<T>& handle) {
    if constexpr (std::is_same_v<T, Engine::GameObject>) return handle.Get() && handle->ActiveInHierarchy();
    else return handle.Get() && handle->GetGameObject()->ActiveInHierarchy();
}

// Returns a reference so that Awake and OnDestroy can assign the pointer that Current reads.
OfflineAdScreen*& CurrentScreen() {
    static OfflineAdScreen* screen = nullptr;
    return screen;
}

// Compares first, because the countdown is rebuilt each frame but its wording changes only about
// once a second.
void SetText(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get(); t && t->GetText() != value) t->SetText(value);
}

}  // namespace

// Lists the handles under their field names. The SDK pointer and the flags are left out, being
// runtime state set by Attach and the handlers.
void OfflineAdScreen::Describe(Engine::FieldList<OfflineAdScreen>& f) {
    f.Field("m_fullScreen", &OfflineAdScreen::m_fullScreen);
    f.Field("m_format", &OfflineAdScreen::m_format);
    f.Field("m_countdown", &OfflineAdScreen::m_countdown);
    f.Field("m_progressFill", &OfflineAdScreen::m_progressFill);
    f.Field("m_closeButton", &OfflineAdScreen::m_closeButton);
    f.Field("m_learnMoreButton", &OfflineAdScreen::m_learnMoreButton);
    f.Field("m_rewardEarned", &OfflineAdScreen::m_rewardEarned);
    f.Field("m_confirmPanel", &OfflineAdScreen::m_confirmPanel);
    f.Field("m_giveUpButton", &OfflineAdScreen::m_giveUpButton);
    f.Field("m_resumeButton", &OfflineAdScreen::m_resumeButton);
    f.Field("m_banner", &OfflineAdScreen::m_banner);
    f.Field("m_bannerText", &OfflineAdScreen::m_bannerText);
    f.Field("m_debugger", &OfflineAdScreen::m_debugger);
    f.Field("m_debuggerText", &OfflineAdScreen::m_debuggerText);
    f.Field("m_closeDebuggerButton", &OfflineAdScreen::m_closeDebuggerButton);
}

void OfflineAdScreen::Attach(Sdk::OfflineAdMediationSdk* sdk, bool playerCloses) {
    m_sdk = sdk;
    m_playerCloses = playerCloses;
    // The SDK's flag is the inverse of playerCloses: either the player ends the ad or the SDK
    // does.
    if (m_sdk) m_sdk->SetClosesByItself(!playerCloses);
    Update();
}

void OfflineAdScreen::Connect(const Engine::Handle<Engine::Button>& button, void (OfflineAdScreen::*handler)()) {
    // An unset button is skipped. The listener keeps a bare `this`, so it may be called only while
    // this screen exists.
    if (Engine::Button* b = button.Get()) b->OnClick().AddListener([this, handler] { (this->*handler)(); });
}

void OfflineAdScreen::Start() {
    // A second pass would add each listener again, and one click would then run its handler twice.
    if (m_connected) return;
    m_connected = true;
    Connect(m_closeButton, &OfflineAdScreen::OnClose);
    Connect(m_learnMoreButton, &OfflineAdScreen::OnLearnMore);
    Connect(m_giveUpButton, &OfflineAdScreen::OnGiveUp);
    Connect(m_resumeButton, &OfflineAdScreen::OnResume);
    Connect(m_closeDebuggerButton, &OfflineAdScreen::OnCloseDebugger);
    Update();
}

OfflineAdScreen* OfflineAdScreen::Current() { return CurrentScreen(); }

void OfflineAdScreen::Awake() { CurrentScreen() = this; }

void OfflineAdScreen::OnDestroy() {
    // A newer screen may have taken the pointer already; only the current holder clears it.
    if (CurrentScreen() == this) CurrentScreen() = nullptr;
    Helpers::UISafeArea::SetBannerHeight(0.0f);
    // With the screen gone there is no close button left to press, so the SDK gets back the job of
    // closing its ads.
    if (m_sdk) m_sdk->SetClosesByItself(true);
}

bool OfflineAdScreen::IsFullScreenAdEnded() const {
    if (!m_sdk || !m_sdk->Showing()) return false;
    const auto& showing = *m_sdk->Showing();
    // Either the SDK's flag or the clock will do: an ad displayed at 100.0 with a length of 5
    // counts as ended from 105.0. The test on displayedAt keeps an ad that has not appeared yet
    // from being timed from zero.
    return showing.ended ||
           (showing.displayedAt > 0.0 &&
            Engine::Time::RealtimeSinceStartupAsDouble() - showing.displayedAt >= double(showing.lengthSeconds));
}

bool OfflineAdScreen::IsFullScreenAdShown() const { return IsShown(m_fullScreen); }
bool OfflineAdScreen::IsCloseButtonShown() const { return IsShown(m_closeButton); }
bool OfflineAdScreen::IsConfirmShown() const { return IsShown(m_confirmPanel); }
bool OfflineAdScreen::IsBannerShown() const { return IsShown(m_banner); }
bool OfflineAdScreen::IsDebuggerShown() const { return IsShown(m_debugger); }

void OfflineAdScreen::Update() {
    // The back key is the ad's while it shows: it answers the question, or closes the ad when
    // the close button would
    if (IsFullScreenAdShown() && Engine::Input::BackPressed()) {
        // The question comes first because the close button is hidden while it is open. Back then
        // means resuming, not giving up the reward.
        if (m_confirming) OnResume();
        else if (IsCloseButtonShown()) OnClose();
    }
    UpdateFullScreen();
    UpdateBanner();
    UpdateDebugger();
}

void OfflineAdScreen::UpdateFullScreen() {
    const auto* showing = m_sdk && m_sdk->Showing() ? &*m_sdk->Showing() : nullptr;
    // Between the request and the display the game goes on under nothing
    bool shown = showing && showing->displayedAt > 0.0;
    SetActive(m_fullScreen, shown);
    if (!shown) {
        // Cleared between ads, so the next one starts without an open question and logs its
        // closable moment again.
        m_confirming = false;
        m_closableTold = false;
        return;
    }
    // The lower bound keeps the division for the progress bar away from zero.
    float length = std::max(showing->lengthSeconds, 0.001f);
    float elapsed = float(Engine::Time::RealtimeSinceStartupAsDouble() - showing->displayedAt);
    float left = std::max(0.0f, length - elapsed);
    // Rounds up, so with a length of 5 and 1.2 elapsed, 3.8 remain and the label says 4. It
    // reaches 0 only when the time is up.
    int seconds = int(std::ceil(left));
    bool ended = showing->ended || left <= 0.0f;
    SetText(m_format, showing->rewarded ? "Rewarded video" : "Interstitial");
    if (showing->rewarded)
        SetText(m_countdown, ended ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s");
    else SetText(m_countdown, ended ? "" : "Close in " + std::to_string(seconds) + " s");
    // Elapsed time runs on while an ended ad waits to be closed, so 6 s of a 5 s ad is capped at
    // 1.
    if (Engine::UiImage* fill = m_progressFill.Get()) fill->SetFillAmount(std::min(1.0f, elapsed / length));
    SetActive(m_rewardEarned, showing->rewarded && ended);
    // An interstitial can be closed once it has run its time; a video a little after it started
    bool closable = m_playerCloses && (ended || (showing->rewarded && elapsed >= kRewardedCloseDelay));
    // Once the ad has ended there is no reward to give up, so the question goes away and the close
    // button can return.
    if (ended) m_confirming = false;
    if (closable && !m_closableTold) {
        m_closableTold = true;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", double(elapsed));
        Engine::Log::Info("ADS", std::string(showing->rewarded ? "The rewarded video" : "The interstitial") +
                                     " can be closed, " + seconds + " s after it appeared");
    }
    SetActive(m_closeButton, closable && !m_confirming);
    SetActive(m_confirmPanel, m_confirming);
}

void OfflineAdScreen::UpdateBanner() {
    bool shown = m_sdk && m_sdk->IsBannerShowing();
    SetActive(m_banner, shown);
    if (shown) SetText(m_bannerText, "Banner \u00b7 Offline Test Network");
    // Stays 0 when the banner is hidden or lacks a rect or scaler, which releases the reserved
    // space.
    float pixels = 0.0f;
    auto* scaler = GetGameObject()->GetComponent<Engine::CanvasScaler>();
    auto* rect = shown && m_banner.Get() ? m_banner->GetComponent<Engine::RectTransform>() : nullptr;
    // Turns canvas units into screen pixels: a height of 50 at a factor of 2 gives 100.
    if (rect && scaler) pixels = rect->SizeDelta().y * scaler->FactorFor(glm::vec2(Engine::Screen::Size()));
    if (pixels != Helpers::UISafeArea::BannerHeight()) Helpers::UISafeArea::SetBannerHeight(pixels);
}

void OfflineAdScreen::UpdateDebugger() {
    bool open = m_sdk && m_sdk->IsDebuggerOpen();
    SetActive(m_debugger, open);
    if (!open) return;
    std::string text;
    for (const std::string& line : m_sdk->DebuggerLines()) text += (text.empty() ? "" : "\n") + line;
    // The last text is kept across closing, so reopening with the same lines rewrites nothing.
    if (text != m_debuggerShown) {
        m_debuggerShown = text;
        SetText(m_debuggerText, text);
    }
}

void OfflineAdScreen::OnClose() {
    if (!m_sdk || !m_sdk->Showing()) return;
    const auto& showing = *m_sdk->Showing();
    // An unfinished rewarded video only opens the question here; its clock runs on meanwhile,
    // since elapsed time comes from displayedAt. Everything else closes at once.
    if (showing.rewarded && !showing.ended) {
        m_confirming = true;
        UpdateFullScreen();
        return;
    }
    // `showing` refers into the SDK's own state, so it must not be read after this call.
    m_sdk->Close();
    UpdateFullScreen();
}

void OfflineAdScreen::OnLearnMore() {
    if (m_sdk) m_sdk->Click();
}

// Closes directly instead of going through OnClose, which would open the question again.
void OfflineAdScreen::OnGiveUp() {
    m_confirming = false;
    if (m_sdk) m_sdk->Close();
    UpdateFullScreen();
}

// Only drops the question; there is no paused playback to restart.
void OfflineAdScreen::OnResume() {
    m_confirming = false;
    UpdateFullScreen();
}

void OfflineAdScreen::OnCloseDebugger() {
    if (m_sdk) m_sdk->CloseDebugger();
    UpdateDebugger();
}

}  // namespace UI::Ads
