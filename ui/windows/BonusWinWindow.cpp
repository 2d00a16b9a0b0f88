/*
 * Runs the bonus win screen, where a needle swings until the player asks for a video or leaves.
 * OnEnable resets the round, and Update moves the needle and the leave timer. A click on the video
 * freezes the needle, and OnRVClosed pays BonusCoins if the video was watched. ContinueAction pays
 * the plain coins if no reward was received, then waits before Continue queues the event and
 * closes the window. The flags m_videoPending, _hasReceivedReward and m_continued keep these paths
 * from paying or leaving twice.
 */
#include "ui/windows/BonusWinWindow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "common/extensions/EngineExtensions.h"
#include "core/EventManager.h"
#include "core/events/LevelEvents.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelManager.h"
#include "ui/components/IRewardedAdButton.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/GameAccess.h"

namespace Assets::Scripts::Game {

void BonusWinWindow::Describe(Engine::FieldList<BonusWinWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("_multiplyButton", &BonusWinWindow::_multiplyButton);
    f.Field("noThanksButton", &BonusWinWindow::noThanksButton).Required();
    f.Field("bonusCoinsLabel", &BonusWinWindow::bonusCoinsLabel);
    f.Field("noThanksLabel", &BonusWinWindow::noThanksLabel);
    f.Field("barometerRoot", &BonusWinWindow::barometerRoot);
    f.Field("barometerSpeed", &BonusWinWindow::barometerSpeed);
    f.Field("barometerMaxAngle", &BonusWinWindow::barometerMaxAngle);
    f.Field("delayContinue", &BonusWinWindow::delayContinue);
    f.Field("coinMultiplierMin", &BonusWinWindow::coinMultiplierMin);
    f.Field("coinMultiplierMax", &BonusWinWindow::coinMultiplierMax);
}

Helpers::IRewardedAdButton* BonusWinWindow::MultiplyButton() const {
    return UI::Windows::RewardedButtonOn(_multiplyButton.Get());
}

void BonusWinWindow::Awake() {
    UIWindow::Awake();
    // The callbacks look the window up through a handle at call time, so a video that closes after
    // the window is gone has no effect.
    Engine::Handle<BonusWinWindow> self = this;
    if (Helpers::IRewardedAdButton* multiply = MultiplyButton())
        multiply->Create(
            [self] {
                if (BonusWinWindow* window = self.Get()) window->OnRVClicked();
            },
            [self](bool watched) {
                if (BonusWinWindow* window = self.Get()) window->OnRVClosed(watched);
            });
    if (Engine::Button* button = noThanksButton.Get())
        Helpers::EngineExtensions::AddListener(*button, [self] {
            if (BonusWinWindow* window = self.Get()) window->ContinueAction();
        });
}

void BonusWinWindow::OnEnable() {
    UIWindow::OnEnable();
    SetButtonsInteractable(true);
    auto* level = ::Game::Levels::LevelManager::Instance();
    // Read once per showing; both payouts and the label use this copy. Without a level manager the
    // round is worth 0 coins.
    _collectedCoins = level ? level->CollectedCoins() : 0;
    UI::Windows::Show(_multiplyButton.Get(), true);
    if (Helpers::IRewardedAdButton* multiply = MultiplyButton()) multiply->SetInteractable(true);
    _t = 0.0f;
    // The needle starts at the left end moving left; the first Update clamps it to 0 and turns it
    // round.
    _tDirRight = false;
    _barometerEnabled = true;
    _hasReceivedReward = false;
    m_videoPending = false;
    m_continued = false;
    // Clears a wait left from an earlier showing, which could otherwise close this one early.
    _continueTimer.Stop();
    if (Engine::Text* label = noThanksLabel.Get()) label->SetText(kNoThanksText);
    if (Engine::Button* button = noThanksButton.Get()) UI::Windows::Show(button->GetGameObject(), true);
    ShowNeedle();
}

void BonusWinWindow::OnDisable() {
    UIWindow::OnDisable();
    SetButtonsInteractable(false);
}

void BonusWinWindow::SetButtonsInteractable(bool interactable) {
    if (Helpers::IRewardedAdButton* multiply = MultiplyButton()) multiply->SetInteractable(interactable);
    if (Engine::Button* button = noThanksButton.Get()) button->SetInteractable(interactable);
}

float BonusWinWindow::Multiplier(float t) const {
    // Maps t to a distance from the middle, -1 to 1. With the default 1 to 3 range, t = 0.25 gives
    // d = -0.5 and a multiplier of 1 + 2 * 0.5 = 2, while t = 0.5 gives the full 3.
    float d = std::clamp(2.0f * t - 1.0f, -1.0f, 1.0f);
    return coinMultiplierMin + (coinMultiplierMax - coinMultiplierMin) * std::clamp(1.0f - std::abs(d), 0.0f, 1.0f);
}

// The multiplied amount comes on top of the collected coins: 50 coins at multiplier 2 make 150.
// For 5 coins at 1.5, 7.5 rounds to 8 and the total is 13.
int BonusWinWindow::BonusCoins() const {
    // nearbyint rounds to the nearest, halves to even
    return _collectedCoins + int(std::nearbyint(double(Multiplier()) * double(_collectedCoins)));
}

void BonusWinWindow::SetNeedlePosition(float t) {
    _t = std::clamp(t, 0.0f, 1.0f);
    ShowNeedle();
}

void BonusWinWindow::ShowNeedle() {
    if (Engine::RectTransform* needle = barometerRoot.Get()) {
        // Turns between minus and plus the maximum angle: with 60 degrees, t = 0.25 stands at -30.
        // slerp takes the shorter arc, so barometerMaxAngle has to stay below 90 for the needle to
        // pass through the upright position.
        glm::quat from = glm::angleAxis(glm::radians(-barometerMaxAngle), glm::vec3(0.0f, 0.0f, 1.0f));
        glm::quat to = glm::angleAxis(glm::radians(barometerMaxAngle), glm::vec3(0.0f, 0.0f, 1.0f));
        needle->GetTransform()->SetLocalRotation(glm::slerp(from, to, _t));
    }
    if (Engine::Text* label = bonusCoinsLabel.Get()) {
        std::string text = std::to_string(BonusCoins());
        // This runs every frame, so the text is set only when the number has changed.
        if (label->GetText() != text) label->SetText(text);
    }
}

void BonusWinWindow::Update() {
    UIWindow::Update();
    // Ends the wait for a video that is no longer coming without having reported its close; it
    // counts as not watched and the buttons work again.
    if (m_videoPending && !UI::Windows::VideoOnItsWay(_multiplyButton.Get())) OnRVClosed(false);
    if (Engine::Input::BackPressed()) ContinueAction();
    // Unscaled time keeps the wait and the needle going even when the game's time scale is zero.
    _continueTimer.UpdateUnscaled();
    if (_continueTimer.Elapsed()) Continue();
    if (_barometerEnabled) {
        // At speed 1 a sweep from end to end takes one second. The ends are clamped before
        // turning, so a long frame cannot carry the needle off the scale.
        float step = Engine::Time::UnscaledDeltaTime() * barometerSpeed;
        _t += _tDirRight ? step : -step;
        if (_t <= 0.0f) {
            _t = 0.0f;
            _tDirRight = true;
        } else if (_t >= 1.0f) {
            _t = 1.0f;
            _tDirRight = false;
        }
    }
    ShowNeedle();
}

void BonusWinWindow::OnRVClicked() {
    SetButtonsInteractable(false);
    // Freezes _t, which BonusCoins reads again when the video closes; the payout therefore matches
    // the amount on the label at the click.
    _barometerEnabled = false;
    m_videoPending = true;
}

void BonusWinWindow::OnRVClosed(bool watched) {
    // A close without a click before it (a second report of the same video) pays nothing
    if (!m_videoPending) return;
    m_videoPending = false;
    if (Engine::Text* label = noThanksLabel.Get()) label->SetText(kContinueText);
    // No payout, but both buttons return. The needle stays stopped, so another try at the video is
    // for the same multiplier.
    if (!watched) {
        SetButtonsInteractable(true);
        return;
    }
    // Set before the no-thanks button is enabled again, so that ContinueAction leaves at once
    // instead of adding the plain coins, which BonusCoins already contains.
    _hasReceivedReward = true;
    if (auto* save = UI::Windows::SaveData()) {
        save->AddCoins(int64_t(BonusCoins()), 0.0f);
        save->Save();
    }
    if (Helpers::IRewardedAdButton* multiply = MultiplyButton()) multiply->SetInteractable(false);
    if (Engine::Button* button = noThanksButton.Get()) button->SetInteractable(true);
}

void BonusWinWindow::ContinueAction() {
    if (m_continued || m_videoPending) return;
    if (_hasReceivedReward) {
        Continue();
        return;
    }
    // The plain coins were paid when the timer started; a back press during the wait must not pay
    // them again.
    if (_continueTimer.State() == Helpers::TimerState::Running) return;
    // Also blocks the video during the wait, so the multiplied coins cannot follow the plain ones.
    SetButtonsInteractable(false);
    if (auto* save = UI::Windows::SaveData()) {
        if (_collectedCoins > 0) save->AddCoins(int64_t(_collectedCoins), 0.0f);
        save->Save();
    }
    _continueTimer.Start(delayContinue);
    if (Engine::Button* button = noThanksButton.Get()) UI::Windows::Show(button->GetGameObject(), false);
}

void BonusWinWindow::Continue() {
    _continueTimer.Stop();
    if (m_continued) return;
    // Set before the event is queued, so one showing sends a single continue event even if
    // Continue is called again.
    m_continued = true;
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::WinScreenContinueEvent>());
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->DeactivateUIElement(this);
}

}  // namespace Assets::Scripts::Game
