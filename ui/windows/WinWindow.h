#pragma once

#include <optional>
#include <vector>

#include "core/save/Reward.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "ui/components/RewardDisplay.h"
#include "ui/components/UINumberTextAnimator.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/WindowRoles.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace Engine

namespace Helpers {
class IRewardedAdButton;
}  // namespace Helpers

namespace Assets::Scripts::Game {

class NoThanksButton;

// After a won level: the coins it paid and, while a skin is being earned by playing, the bar
// towards it. At 40 % a video takes the skin early; at 100 % a video claims it, and declining
// puts it aside for later
class WinWindow : public Helpers::UIWindow, public UI::Windows::IWinWindowRole {
public:
    enum class View { None, Default, FullProgress, Claimed };

    Engine::Handle<Engine::GameObject> winHeader;
    Engine::Handle<Engine::GameObject> newSkinHeader;
    Engine::Handle<Engine::GameObject> claimedHeader;
    // Rewarded-video buttons
    Engine::Handle<Engine::GameObject> claimButton;
    Engine::Handle<Engine::GameObject> instantSkinButton;
    Engine::Handle<Engine::Button> nextButton;
    Engine::Handle<NoThanksButton> noThanksButton;
    Engine::Handle<Engine::GameObject> rewardedCoinsRoot;
    Engine::Handle<Engine::Text> rewardedCoinsLabel;
    Engine::Handle<Engine::UiImage> shineImage;
    Engine::Handle<Engine::Text> percentageLabel;
    Engine::Handle<Engine::GameObject> progressBarRoot;
    RewardImage rewardImageSword;
    RewardImage rewardImageTrail;
    std::vector<Engine::Handle<Engine::UiImage>> progressImages;
    // One per fill image: it empties instead of filling
    std::vector<bool> progressReverse;
    float fillBarDuration = 1.0f;

    static constexpr float kInstantSkinProgress = 0.4f;
    static constexpr float kNoThanksDelay = 3.0f;
    static constexpr const char* kUnlockSource = "rv_skin_progress";

    // `reward` is the skin the bar earns (none: no bar), the progress after and before this level
    void Create(const std::optional<Reward>& reward, float progress, float prevProgress) override;
    bool IsProgressFullWithReward() const;
    View CurrentView() const { return m_view; }
    // The next button, the no-thanks button and the back key
    void CloseAction();
    void OnRVClosed(bool watched);
    void SetButtonsInteractable(bool interactable);
    // The percentage the label shows now
    int ShownPercentage() const { return int(_percentageAnimator.CurrentValue); }

    static void Describe(Engine::FieldList<WinWindow>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartBarAnimation(float from, float to);
    void HideAll();
    void SetDefaultView();
    void SetFullProgressView();
    void SetClaimedView();
    void ShowRewardPicture(bool isDefault);
    void ToggleSkipped();
    void RVClicked();
    void UpdatePercentage();

    std::optional<Reward> _reward;
    Engine::Sequence _progressImageTween;
    std::vector<Engine::Tween> m_fillTweens;
    bool _isFullProgressViewSetted = false;
    View m_view = View::None;
    int m_nextListener = 0;
    bool m_videoPending = false;
    bool m_closed = false;
    Helpers::UINumberTextAnimator _percentageAnimator;
};

}  // namespace Assets::Scripts::Game
