/*
 * Asks the player for a star rating and closes once it is confirmed or dismissed. Awake wires the
 * stars, the confirm and the close button to the click handlers, which share m_currentRating and
 * m_closeTimer. The running timer doubles as the thank-you state, so starting it locks out both
 * confirming again and closing by hand. Update runs the timer down and then calls Remove. Time is
 * paused in OnEnable and given back in StartClose, with m_pausedGame tying the two together.
 */
#include "ui/windows/UIReviewPrompt.h"

#include <memory>

#include "common/extensions/EngineExtensions.h"
#include "core/EventManager.h"
#include "core/events/UIEvents.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "ui/managers/UIManager.h"

namespace Helpers {
namespace {

constexpr const char* kTag = "REVIEW";

// The graphic to tint for a star: the button's own target graphic first, else a graphic on the
// same object. Null when the button is gone or has neither, so callers must check.
Engine::Graphic* StarImage(const Engine::Handle<Engine::Button>& handle) {
    Engine::Button* button = handle.Get();
    if (!button) return nullptr;
    if (Engine::Graphic* target = button->TargetGraphic()) return target;
    return button->GetComponent<Engine::Graphic>();
}

// An unset or expired handle is skipped, which lets the optional m_thankYouObject stay unassigned.
void Show(const Engine::Handle<Engine::GameObject>& handle, bool show) {
    if (Engine::GameObject* object = handle.Get()) object->SetActive(show);
}

}  // namespace

void UIReviewPrompt::Describe(Engine::FieldList<UIReviewPrompt>& f) {
    f.Inherit<UIWindow>();
    f.Field("m_starButtons", &UIReviewPrompt::m_starButtons).Required();
    f.Field("m_confirmRateButton", &UIReviewPrompt::m_confirmRateButton).Required();
    f.Field("m_closeButton", &UIReviewPrompt::m_closeButton).Required();
    f.Field("m_mainParentObject", &UIReviewPrompt::m_mainParentObject).Required();
    f.Field("m_thankYouObject", &UIReviewPrompt::m_thankYouObject);
    f.Field("m_pauseGameTimeScaleZero", &UIReviewPrompt::m_pauseGameTimeScaleZero);
    f.Field("m_ratingURL_android", &UIReviewPrompt::m_ratingURL_android);
    f.Field("m_ratingURL_ios", &UIReviewPrompt::m_ratingURL_ios);
    f.Field("m_minStarsToForwardToRealRating", &UIReviewPrompt::m_minStarsToForwardToRealRating);
    f.Field("m_autoCloseTimeAfterRating", &UIReviewPrompt::m_autoCloseTimeAfterRating);
    f.Field("m_starClickedColor", &UIReviewPrompt::m_starClickedColor);
}

Engine::Button* UIReviewPrompt::ConfirmButton() const { return m_confirmRateButton.Get(); }

Engine::Button* UIReviewPrompt::CloseButton() const { return m_closeButton.Get(); }

// A missing key reads as 0, so a player who never confirmed counts as not done.
bool UIReviewPrompt::HasDoneReview() { return Engine::Preferences::GetInt(m_playerPrefKeyReviewPrompt, 0) != 0; }

// The session flag is static and set in OnEnable, so it holds across window instances and also
// when the player closed without rating.
bool UIReviewPrompt::HasSeenReview() { return m_hasSeenReviewThisPlaySession || HasDoneReview(); }

void UIReviewPrompt::Awake() {
    UIWindow::Awake();
    if (m_ratingURL_android.empty()) Engine::Log::Error(kTag, "No Rating URL on android assigned!");
    // The first star's colour stands for the whole row: OnClickedStarButton paints unlit stars
    // with it. Without a star graphic the white from the header stays.
    if (Engine::Graphic* first = m_starButtons.empty() ? nullptr : StarImage(m_starButtons.front()))
        m_starDefaultColor = first->GetColor();
    Show(m_mainParentObject, true);
    Show(m_thankYouObject, false);
    // The window covers the screen with its backdrop, so no press lands outside it: the
    // manager only removes this window, and hiding it would leave it behind for good
    OutOfBoundsReaction = WndOutOfBoundsReaction::None;
    // The listeners hold a handle rather than a raw pointer, so a click that arrives after the
    // window is destroyed finds null and does nothing.
    Engine::Handle<UIReviewPrompt> self = this;
    // Ratings count from 1 while the buttons count from 0: the button at index 2 reports a rating
    // of 3.
    for (size_t i = 0; i < m_starButtons.size(); ++i)
        if (Engine::Button* star = m_starButtons[i].Get())
            EngineExtensions::AddListener(*star, [self, rating = int(i) + 1] {
                if (UIReviewPrompt* prompt = self.Get()) prompt->OnClickedStarButton(rating);
            });
    if (Engine::Button* confirm = m_confirmRateButton.Get())
        EngineExtensions::AddListener(*confirm, [self] {
            if (UIReviewPrompt* prompt = self.Get()) prompt->OnClickedConfirmRate();
        });
    if (Engine::Button* close = m_closeButton.Get())
        EngineExtensions::AddListener(*close, [self] {
            if (UIReviewPrompt* prompt = self.Get()) prompt->OnClickedClose();
        });
}

void UIReviewPrompt::OnEnable() {
    UIWindow::OnEnable();
    // A rating of 0 means none chosen, which keeps IsAbleToConfirm false until a star is clicked.
    // Stopping the timer also ends any thank-you state, as IsThanking reads nothing else.
    m_currentRating = 0;
    m_closeTimer.Stop();
    m_hasSeenReviewThisPlaySession = true;
    if (m_pauseGameTimeScaleZero) PauseGame();
}

void UIReviewPrompt::Update() {
    UIWindow::Update();
    // The timer must run on unscaled time: this window may have set the time scale to 0, and a
    // scaled timer would then never elapse.
    m_closeTimer.UpdateUnscaled();
    // Asked anew on each update, so an override of IsAbleToConfirm takes effect without having to
    // touch the button itself.
    if (Engine::Button* confirm = m_confirmRateButton.Get()) confirm->SetInteractable(IsAbleToConfirm());
    if (m_closeTimer.Elapsed()) {
        m_closeTimer.Stop();
        Remove();
    }
    if (Engine::Input::BackPressed()) OnClickedClose();
}

void UIReviewPrompt::OnClickedStarButton(int rating) {
    m_currentRating = rating;
    // Repaints the whole row, so a lower rating also unlights stars: after 5, a click on the
    // second star leaves indexes 0 and 1 lit and the rest in the default colour.
    for (size_t i = 0; i < m_starButtons.size(); ++i)
        if (Engine::Graphic* star = StarImage(m_starButtons[i]))
            star->SetColor(int(i) < rating ? m_starClickedColor : m_starDefaultColor);
}

void UIReviewPrompt::OnClickedConfirmRate() {
    // Once thanked, the rating stands: a second press must not report it twice
    if (!IsAbleToConfirm() || IsThanking()) return;
    // Stored before OpenURL can take the player out of the app, so the rating is remembered even
    // if the app does not come back.
    Engine::Preferences::SetInt(m_playerPrefKeyReviewPrompt, 1);
    Engine::Preferences::Save();
    Show(m_mainParentObject, false);
    Show(m_thankYouObject, true);
    // From here IsThanking is true, and the window closes through Update.
    m_closeTimer.Start(m_autoCloseTimeAfterRating);
    // With the default minimum of 4, a rating of 3 is thanked and reported but opens nothing,
    // while 4 opens the page.
    if (m_currentRating >= m_minStarsToForwardToRealRating && !m_ratingURL_android.empty())
        Engine::Application::OpenURL(m_ratingURL_android);
    EventManager::QueueEvent(std::make_unique<BaseEvents::Event_ReviewPrompt>(m_currentRating));
}

void UIReviewPrompt::OnClickedClose() {
    // While thanking, the timer does the closing; letting a press through would queue a 0 after
    // the real rating. The IsClosing check keeps a second press during the close from reporting
    // twice.
    if (IsThanking() || IsClosing) return;
    EventManager::QueueEvent(std::make_unique<BaseEvents::Event_ReviewPrompt>(0));
    Remove();
}

// Time is given back as the close begins, not when its animation ends. A repeated call does no
// harm, since ResumeGame acts once per pause.
void UIReviewPrompt::StartClose(FinalAction finalAction) {
    UIWindow::StartClose(finalAction);
    if (m_pauseGameTimeScaleZero) ResumeGame();
}

void UIReviewPrompt::Remove() {
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->RemoveUIElement(this);
    else StartClose(FinalAction::DestroySelf);
}

void UIReviewPrompt::PauseGame() {
    TimeScaleManager* timeScale = TimeScaleManager::Instance();
    if (timeScale) {
        // Somebody else's pause is left alone: m_pausedGame stays false, so closing this window
        // does not lift it.
        if (timeScale->IsGamePaused()) return;
        timeScale->PauseGame();
    } else {
        Engine::Time::SetTimeScale(0.0f);
    }
    m_pausedGame = true;
}

void UIReviewPrompt::ResumeGame() {
    if (!m_pausedGame) return;
    // Cleared first, so one pause is matched by one resume however often StartClose is called.
    m_pausedGame = false;
    if (TimeScaleManager* timeScale = TimeScaleManager::Instance()) timeScale->UnpauseGame();
    else Engine::Time::SetTimeScale(1.0f);
}

}  // namespace Helpers
