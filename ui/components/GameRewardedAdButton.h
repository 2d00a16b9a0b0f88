#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "services/ads/AdWatcher.h"
#include "ui/components/IRewardedAdButton.h"
#include "ui/components/NoInternetLabel.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Helpers {

// Turns the button on its object into an offer of a rewarded video: shows whether a video can
// be had, starts it when pressed, shows the no-internet hint when none can, reports the offer
// and tells the owner of the click and of the close (watched to the reward or not). Inert
// until the owner calls Create
class GameRewardedAdButton : public Engine::Behaviour, public IRewardedAdButton {
public:
    static constexpr int kRewardedAdId = 1;

    // Passed to the ad and to the analytics
    std::string placement;
    // Shown while the button waits for its video, and hidden then
    Engine::Handle<Engine::GameObject> m_enableWhileLoading;
    Engine::Handle<Engine::GameObject> m_disableWhileLoading;
    // Optional: with it the button can always be pressed and only its colour tells whether a
    // video is there; without it the button cannot be pressed then
    Engine::Handle<UI::Components::NoInternetLabel> noInternetLabel;

    GameRewardedAdButton();
    ~GameRewardedAdButton() override;

    RewardedAdButtonCreateType GetCreateType() const override {
        return RewardedAdButtonCreateType::ClickedClosedWithResult;
    }
    // A second call logs an error and creates the button over again
    void Create(std::function<void()> onClicked, std::function<void(bool)> onClosed) override;
    void SetInteractable(bool interactable) override;
    // Refreshes the button's look and state; owners call it after changing their own state
    void UpdateButtonInteractable();
    void Destroy();

    bool IsCreated() const { return _isCreated; }
    bool Interactable() const { return _interactable; }
    // A video was asked for and has not closed yet
    bool IsWaitingOnAd() const { return _adWatcher->WaitingOnAd(); }
    // A rewarded video is allowed now and loaded
    bool IsVideoAvailable() const { return HasInternetConnection(); }

    static void Describe(Engine::FieldList<GameRewardedAdButton>& f);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool HasInternetConnection() const;
    void OnClick();
    void OnAdClosed(const BaseEvents::AppLovinClosedAdEvent& closed);
    void OnFailedToShow();
    void UpdateLoadingObjects();

    std::function<void()> _onClicked;
    std::function<void(bool)> _onClosed;
    Engine::Handle<Engine::Button> _button;
    bool _interactable = false;
    bool _isCreated = false;
    std::unique_ptr<RewardedAdWatcher> _adWatcher;
    // The watcher a Destroy let go, kept for a frame: the owner may destroy the button from
    // inside the watcher's own close callback
    std::unique_ptr<RewardedAdWatcher> m_retiredWatcher;
    int m_clickListenerId = 0;
};

}  // namespace Helpers
