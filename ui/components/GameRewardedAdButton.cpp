/*
 * Joins a UI button to a rewarded ad watcher and passes what happens on to the owner and the
 * analytics. Create wires the click listener and the watcher's callbacks, and Destroy undoes both,
 * so the pair can be repeated on one component. In between, Update polls the watcher and the ad
 * pacing to refresh the look, while OnClick checks the same state again before it asks for a
 * video. The close comes back through OnAdClosed, which tells the owner before the analytics.
 */
#include "ui/components/GameRewardedAdButton.h"

#include "core/events/AdEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/UiImage.h"
#include "flow/managers/Services.h"
#include "services/IAnalyticsManager.h"
#include "services/ads/AdTimeManager.h"
#include "services/ads/AppLovinManager.h"

namespace Helpers {
namespace {

using Game::Managers::Services;

void SendAdEvent(AdEventAction action, AdEventResult result, const std::string& placement,
                 std::optional<bool> overrideIsReady = std::nullopt) {
    if (IAnalyticsManager* analytics = Services::Current().analytics())
        analytics->SendAdEvent(AdEventType::Rewarded, action, result, placement, overrideIsReady);
}

// Both loading objects are optional, so an empty handle is passed over.
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// The watcher exists from construction on, and Destroy replaces it at once, because the public
// queries read it without a null check even when the button is not created.
GameRewardedAdButton::GameRewardedAdButton() : _adWatcher(std::make_unique<RewardedAdWatcher>()) {}

GameRewardedAdButton::~GameRewardedAdButton() = default;

void GameRewardedAdButton::Describe(Engine::FieldList<GameRewardedAdButton>& f) {
    f.Field("placement", &GameRewardedAdButton::placement);
    f.Field("m_enableWhileLoading", &GameRewardedAdButton::m_enableWhileLoading);
    f.Field("m_disableWhileLoading", &GameRewardedAdButton::m_disableWhileLoading);
    f.Field("noInternetLabel", &GameRewardedAdButton::noInternetLabel);
}

void GameRewardedAdButton::Create(std::function<void()> onClicked, std::function<void(bool)> onClosed) {
    if (_isCreated) {
        Engine::Transform* parent = GetTransform()->Parent();
        Engine::Log::Error("ADS", "RV Button '" + GetGameObject()->Name() + "' (parent: '" +
                                      (parent ? parent->GetGameObject()->Name() : std::string()) +
                                      "') already created!");
        // Releases the first listener and watcher, otherwise one press would run OnClick twice.
        Destroy();
    }
    _isCreated = true;
    _button = GetGameObject()->GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get())
        m_clickListenerId = button->OnClick().AddListener([this] { OnClick(); });
    _onClicked = std::move(onClicked);
    _onClosed = std::move(onClosed);
    _adWatcher->Create(placement, Services::Current().adMediation(), kRewardedAdId,
                       [this](const BaseEvents::AppLovinClosedAdEvent& closed) { OnAdClosed(closed); });
    _adWatcher->SubscribeOnFailedToShow([this] { OnFailedToShow(); });
    // Destroy leaves _interactable as it was, so on a repeated creation this may change nothing;
    // the next Update refreshes the look in that case.
    SetInteractable(true);
    SetActive(m_enableWhileLoading, false);
    SetActive(m_disableWhileLoading, true);
    if (UI::Components::NoInternetLabel* label = noInternetLabel.Get()) label->Hide();
}

// Does nothing on a second call. The owner's callbacks are left in place, so a Destroy made from
// inside _onClosed does not destroy the function that is still running.
void GameRewardedAdButton::Destroy() {
    if (!_isCreated) return;
    _isCreated = false;
    _adWatcher->Destroy();
    // A fresh watcher drops the failed-to-show subscription with the old one
    m_retiredWatcher = std::move(_adWatcher);
    _adWatcher = std::make_unique<RewardedAdWatcher>();
    if (Engine::Button* button = _button.Get()) button->OnClick().RemoveListener(m_clickListenerId);
    m_clickListenerId = 0;
}

// The click listener and the watcher's callbacks hold a plain pointer to this component, so they
// must be released before it goes.
void GameRewardedAdButton::OnDestroy() { Destroy(); }

void GameRewardedAdButton::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    UpdateButtonInteractable();
}

// Probes no network. It is true when the ad pacing exists, is created and allows a rewarded ad,
// and the watcher has one loaded; so the no-internet hint also appears when pacing refuses.
bool GameRewardedAdButton::HasInternetConnection() const {
    AdTimeManager* pacing = Services::Current().adPacing();
    if (!pacing || !pacing->IsCreated() || !pacing->IsAllowedToShowRewardedAd()) return false;
    return _adWatcher->IsAdLoaded();
}

void GameRewardedAdButton::UpdateButtonInteractable() {
    Engine::Button* button = _button.Get();
    if (!button) return;
    bool available = HasInternetConnection();
    // Without a hint label the button itself is switched off. With one, only the colour changes
    // below, and OnClick turns away presses made while _interactable is false.
    if (!noInternetLabel.Get()) {
        button->SetInteractable(_interactable && available);
        return;
    }
    // With a hint to show, a press must always get through
    Engine::Graphic* image = button->TargetGraphic();
    if (!image) image = GetGameObject()->GetComponent<Engine::UiImage>();
    if (!image) return;
    const Engine::ColorBlock& colors = button->Colors();
    image->SetColor(available && _interactable ? colors.normalColor : colors.disabledColor);
}

void GameRewardedAdButton::UpdateLoadingObjects() {
    bool waiting = _adWatcher->WaitingOnAd();
    SetActive(m_enableWhileLoading, waiting);
    SetActive(m_disableWhileLoading, !waiting);
}

void GameRewardedAdButton::Update() {
    // Stands before the created check because Destroy clears _isCreated; after it, the retired
    // watcher would linger until the button was created again or removed.
    m_retiredWatcher.reset();
    if (!_isCreated) return;
    UpdateLoadingObjects();
    UpdateButtonInteractable();
}

void GameRewardedAdButton::OnClick() {
    if (!_interactable) return;
    // A press while the video is on its way changes nothing, not even the hint
    if (_adWatcher->WaitingOnAd()) return;
    if (!HasInternetConnection()) {
        if (UI::Components::NoInternetLabel* label = noInternetLabel.Get()) label->Show();
        return;
    }
    // An accepted request is reported by the analytics when the ad starts its show
    if (!_adWatcher->StartShowAd(placement)) SendAdEvent(AdEventAction::Clicked, AdEventResult::None, placement, false);
    // Called whether or not the watcher accepted the request, but not for a press that was ignored
    // or only showed the hint.
    if (_onClicked) _onClicked();
}

// A click on the ad outranks watching in the report: with both flags set the analytics gets
// Clicked, while the owner is still told true for watched.
void GameRewardedAdButton::OnAdClosed(const BaseEvents::AppLovinClosedAdEvent& closed) {
    if (_onClosed) _onClosed(closed.resultWatched);
    AdEventResult result = closed.resultClicked   ? AdEventResult::Clicked
                           : closed.resultWatched ? AdEventResult::Watched
                                                  : AdEventResult::Canceled;
    SendAdEvent(AdEventAction::Closed, result, placement);
}

// Reports to the analytics only; _onClosed is not called from here.
void GameRewardedAdButton::OnFailedToShow() {
    SendAdEvent(AdEventAction::FailedToShow, AdEventResult::None, placement);
}

}  // namespace Helpers
