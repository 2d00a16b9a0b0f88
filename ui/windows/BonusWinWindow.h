#pragma once

#include "core/Timer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "ui/windows/UIWindow.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Helpers {
class IRewardedAdButton;
}  // namespace Helpers

namespace Assets::Scripts::Game {

// After a won bonus level: a needle swings over a multiplier scale, and a video multiplies the
// level's coins by the value under it when it was stopped. Declining pays the plain coins and
// leaves a moment later. Either way the level pays once
class BonusWinWindow : public Helpers::UIWindow {
public:
    Engine::Handle<Engine::GameObject> _multiplyButton;
    Engine::Handle<Engine::Button> noThanksButton;
    Engine::Handle<Engine::Text> bonusCoinsLabel;
    Engine::Handle<Engine::Text> noThanksLabel;
    // The needle, turned about the screen's normal
    Engine::Handle<Engine::RectTransform> barometerRoot;
    // Sweeps over the whole scale per second
    float barometerSpeed = 1.0f;
    float barometerMaxAngle = 60.0f;
    float delayContinue = 1.5f;
    float coinMultiplierMin = 1.0f;
    float coinMultiplierMax = 3.0f;

    static constexpr const char* kNoThanksText = "不要了";
    static constexpr const char* kContinueText = "Continue";

    // The multiplier under the needle at position t (0..1): the maximum in the middle, the
    // minimum at either end
    float Multiplier(float t) const;
    float Multiplier() const { return Multiplier(_t); }
    // The coins plus the multiplied coins, halves rounded to even
    int BonusCoins() const;
    float NeedlePosition() const { return _t; }
    void SetNeedlePosition(float t);
    bool IsNeedleRunning() const { return _barometerEnabled; }
    bool HasReceivedReward() const { return _hasReceivedReward; }

    void OnRVClicked();
    void OnRVClosed(bool watched);
    // The no-thanks button and the back key
    void ContinueAction();
    void Continue();
    void SetButtonsInteractable(bool interactable);

    static void Describe(Engine::FieldList<BonusWinWindow>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Helpers::IRewardedAdButton* MultiplyButton() const;
    void ShowNeedle();

    float _t = 0.0f;
    bool _tDirRight = false;
    bool _barometerEnabled = false;
    bool _hasReceivedReward = false;
    int _collectedCoins = 0;
    Helpers::Timer _continueTimer;
    // From the click on the video to its close: the plain coins must not be paid meanwhile
    bool m_videoPending = false;
    bool m_continued = false;
};

}  // namespace Assets::Scripts::Game
