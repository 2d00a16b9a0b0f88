#pragma once

#include <string>
#include <vector>

#include "core/Timer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "ui/windows/UIWindow.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Helpers {

// The game's own rating question after a won level: a row of stars, a confirm and a close
// button. A confirmed rating is remembered for good ("review_prompt_done"), thanked, and from
// m_minStarsToForwardToRealRating stars up sends the player on to the store's rating page;
// the window then closes by itself. The game's time stands still while it is open. Every
// outcome goes to analytics as Event_ReviewPrompt (0: closed without rating)
class UIReviewPrompt : public UIWindow {
public:
    static constexpr const char* m_playerPrefKeyReviewPrompt = "review_prompt_done";

    // A rating was confirmed in this or an earlier run
    static bool HasDoneReview();
    // The window opened in this run, or HasDoneReview
    static bool HasSeenReview();
    static void ResetForTests() { m_hasSeenReviewThisPlaySession = false; }

    virtual bool IsAbleToConfirm() const { return m_currentRating > 0; }
    // `rating` from 1, the stars up to it lit
    virtual void OnClickedStarButton(int rating);
    virtual void OnClickedConfirmRate();
    virtual void OnClickedClose();

    int CurrentRating() const { return m_currentRating; }
    bool IsThanking() const { return m_closeTimer.State() == TimerState::Running; }
    const std::vector<Engine::Handle<Engine::Button>>& StarButtons() const { return m_starButtons; }
    Engine::Button* ConfirmButton() const;
    Engine::Button* CloseButton() const;

    void StartClose(FinalAction finalAction) override;

    static void Describe(Engine::FieldList<UIReviewPrompt>& f);

    std::vector<Engine::Handle<Engine::Button>> m_starButtons;
    Engine::Handle<Engine::Button> m_confirmRateButton;
    Engine::Handle<Engine::Button> m_closeButton;
    Engine::Handle<Engine::GameObject> m_mainParentObject;
    Engine::Handle<Engine::GameObject> m_thankYouObject;
    bool m_pauseGameTimeScaleZero = true;
    std::string m_ratingURL_android;
    std::string m_ratingURL_ios;
    int m_minStarsToForwardToRealRating = 4;
    float m_autoCloseTimeAfterRating = 1.5f;
    Engine::Color m_starClickedColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void PauseGame();
    void ResumeGame();
    void Remove();

    static inline bool m_hasSeenReviewThisPlaySession = false;
    int m_currentRating = 0;
    Timer m_closeTimer;
    Engine::Color m_starDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    // This window froze the game's time, so its close gives it back
    bool m_pausedGame = false;
};

}  // namespace Helpers
