#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace Engine {
class GameObject;
class Text;
class UiImage;
}  // namespace Engine

namespace Sdk {
class OfflineAdMediationSdk;
}  // namespace Sdk

namespace UI::Ads {

// Draws what the offline ad network shows over the game: the full-screen test ad with its
// countdown, its close button once the ad allows it and, for a rewarded video closed before
// its end, the question whether to give up the reward; the banner strip at the bottom of the
// safe area; the mediation debugger. A canvas of its own above every other
class OfflineAdScreen : public Engine::Behaviour {
public:
    static constexpr const char* kCloseText = "Close ad";
    static constexpr const char* kLearnMoreText = "Learn more";
    static constexpr const char* kGiveUpText = "Close video";
    static constexpr const char* kResumeText = "Resume video";
    static constexpr const char* kCloseDebuggerText = "Close debugger";
    // Real seconds before a rewarded video can be closed (giving up its reward)
    static constexpr float kRewardedCloseDelay = 3.0f;

    Engine::Handle<Engine::GameObject> m_fullScreen;
    Engine::Handle<Engine::Text> m_format;
    Engine::Handle<Engine::Text> m_countdown;
    Engine::Handle<Engine::UiImage> m_progressFill;
    Engine::Handle<Engine::Button> m_closeButton;
    Engine::Handle<Engine::Button> m_learnMoreButton;
    Engine::Handle<Engine::GameObject> m_rewardEarned;
    Engine::Handle<Engine::GameObject> m_confirmPanel;
    Engine::Handle<Engine::Button> m_giveUpButton;
    Engine::Handle<Engine::Button> m_resumeButton;
    Engine::Handle<Engine::GameObject> m_banner;
    Engine::Handle<Engine::Text> m_bannerText;
    Engine::Handle<Engine::GameObject> m_debugger;
    Engine::Handle<Engine::Text> m_debuggerText;
    Engine::Handle<Engine::Button> m_closeDebuggerButton;

    // The network it draws (not owned; outlives the screen). With `playerCloses` full-screen
    // ads wait for the close button instead of closing themselves at their end
    void Attach(Sdk::OfflineAdMediationSdk* sdk, bool playerCloses);

    // The screen of the running game, or null
    static OfflineAdScreen* Current();

    bool IsFullScreenAdShown() const;
    // The ad on screen has run its length (a rewarded video has paid its reward)
    bool IsFullScreenAdEnded() const;
    bool IsCloseButtonShown() const;
    bool IsConfirmShown() const;
    bool IsBannerShown() const;
    bool IsDebuggerShown() const;

    static void Describe(Engine::FieldList<OfflineAdScreen>& f);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    void Connect(const Engine::Handle<Engine::Button>& button, void (OfflineAdScreen::*handler)());
    void OnClose();
    void OnLearnMore();
    void OnGiveUp();
    void OnResume();
    void OnCloseDebugger();
    void UpdateFullScreen();
    void UpdateBanner();
    void UpdateDebugger();

    Sdk::OfflineAdMediationSdk* m_sdk = nullptr;
    bool m_playerCloses = false;
    bool m_connected = false;
    bool m_confirming = false;
    bool m_closableTold = false;
    std::string m_debuggerShown;
};

}  // namespace UI::Ads
