/*
 * Drives the screen after a won level as a small state machine. Create stores the progress, starts
 * the bar and shows the default view; when the bar's sequence completes with full progress and a
 * reward, the full-progress view replaces it, and a watched video leads on to the claimed view.
 * Both video buttons share RVClicked and OnRVClosed, with m_videoPending marking the time in
 * between, when closing is refused. The ways out meet in CloseAction, which pays the level's coins
 * once, saves, queues the continue event and deactivates the window.
 */
#include "ui/windows/WinWindow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/extensions/EngineExtensions.h"
#include "core/EventManager.h"
#include "core/config/SkinData.h"
#include "core/events/LevelEvents.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "flow/levels/LevelManager.h"
#include "ui/components/IRewardedAdButton.h"
#include "ui/components/NoThanksButton.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/GameAccess.h"

namespace Assets::Scripts::Game {

namespace {

// Skin category that selects the sword picture in ShowRewardPicture; other categories, and skins
// without data, get the trail picture.
constexpr int kSwordCategory = 1;

// Gives 0 when there is no level manager. The coin label and the payout in CloseAction both read
// it, so the player is shown the same source that is paid.
int LevelCoins() {
    auto* level = ::Game::Levels::LevelManager::Instance();
    return level ? level->CollectedCoins() : 0;
}

}  // namespace

// Only nextButton is marked as required. The other references may be unset, which is why the
// methods test each handle before using it.
void WinWindow::Describe(Engine::FieldList<WinWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("winHeader", &WinWindow::winHeader);
    f.Field("newSkinHeader", &WinWindow::newSkinHeader);
    f.Field("claimedHeader", &WinWindow::claimedHeader);
    f.Field("claimButton", &WinWindow::claimButton);
    f.Field("instantSkinButton", &WinWindow::instantSkinButton);
    f.Field("nextButton", &WinWindow::nextButton).Required();
    f.Field("noThanksButton", &WinWindow::noThanksButton);
    f.Field("rewardedCoinsRoot", &WinWindow::rewardedCoinsRoot);
    f.Field("rewardedCoinsLabel", &WinWindow::rewardedCoinsLabel);
    f.Field("shineImage", &WinWindow::shineImage);
    f.Field("percentageLabel", &WinWindow::percentageLabel);
    f.Field("progressBarRoot", &WinWindow::progressBarRoot);
    f.Field("rewardImageSword", &WinWindow::rewardImageSword);
    f.Field("rewardImageTrail", &WinWindow::rewardImageTrail);
    f.Field("progressImages", &WinWindow::progressImages);
    f.Field("progressReverse", &WinWindow::progressReverse);
    f.Field("fillBarDuration", &WinWindow::fillBarDuration);
}

void WinWindow::Awake() {
    UIWindow::Awake();
    // The callbacks hold a handle instead of a raw pointer, because they may run after the window
    // is gone; Get() then gives null and they do nothing.
    Engine::Handle<WinWindow> self = this;
    // Both buttons get the same pair of callbacks, so what a finished video does depends on the
    // window's state and not on which button was pressed.
    for (const auto& handle : {claimButton, instantSkinButton})
        if (Helpers::IRewardedAdButton* button = UI::Windows::RewardedButtonOn(handle.Get()))
            button->Create(
                [self] {
                    if (WinWindow* window = self.Get()) window->RVClicked();
                },
                [self](bool watched) {
                    if (WinWindow* window = self.Get()) window->OnRVClosed(watched);
                });
}

void WinWindow::OnEnable() {
    UIWindow::OnEnable();
    // A window that is shown again must start with both flags clear; a leftover m_closed would
    // make CloseAction return at once.
    m_closed = false;
    m_videoPending = false;
    Engine::Handle<WinWindow> self = this;
    auto close = [self] {
        if (WinWindow* window = self.Get()) window->CloseAction();
    };
    // The listener id is kept so that OnDisable can remove exactly this listener from the next
    // button.
    if (Engine::Button* next = nextButton.Get()) m_nextListener = Helpers::EngineExtensions::AddListener(*next, close);
    if (NoThanksButton* noThanks = noThanksButton.Get()) noThanks->AddListener(close);
}

void WinWindow::OnDisable() {
    UIWindow::OnDisable();
    if (Engine::Button* next = nextButton.Get()) Helpers::EngineExtensions::RemoveListener(*next, m_nextListener);
    m_nextListener = 0;
    // Drops the close listener from OnEnable and also the skip listener that SetFullProgressView
    // may have added, so neither carries over to the next showing.
    if (NoThanksButton* noThanks = noThanksButton.Get()) noThanks->RemoveAllListeners();
    _progressImageTween.Kill();
    for (Engine::Tween& tween : m_fillTweens) tween.Kill();
    m_fillTweens.clear();
}

void WinWindow::Create(const std::optional<Reward>& reward, float progress, float prevProgress) {
    _reward = reward;
    _isFullProgressViewSetted = false;
    m_view = View::None;
    auto* save = UI::Windows::SaveData();
    if (save) save->SetSkinProgress(progress);
    // Reads the progress back from the save, so the bar and the percentage end at the value that
    // the full and instant-offer checks test. Without save data the passed progress is animated,
    // but neither offer appears.
    float saved = save ? save->Data().m_skinProgress : progress;
    // The percentage counts up with the bar
    _percentageAnimator.Reset(double(prevProgress) * 100.0, true, fillBarDuration, 0.001f);
    // The animator works in percent: going from 0.2 to 0.4 counts from 20 to 40 over
    // fillBarDuration, the same time the bar takes.
    _percentageAnimator.SetTargetValue(double(saved) * 100.0);
    if (Engine::Text* coins = rewardedCoinsLabel.Get()) coins->SetText(std::to_string(LevelCoins()));
    StartBarAnimation(prevProgress, saved);
    SetDefaultView();
    UpdatePercentage();
}

// False without a reward or without save data. It tests the stored progress, not the animated
// fill, so it is already true while the bar is still moving towards full.
bool WinWindow::IsProgressFullWithReward() const {
    auto* save = UI::Windows::SaveData();
    return _reward.has_value() && save && save->IsSkinProgressEquals(1.0f);
}

// Runs one tween per fill image, all of the same length. The last one goes into the sequence,
// whose completion decides whether the claim view opens; the others are kept in m_fillTweens so
// they can be killed. Earlier tweens are killed first, so two runs never drive the same image.
void WinWindow::StartBarAnimation(float from, float to) {
    _progressImageTween.Kill();
    for (Engine::Tween& tween : m_fillTweens) tween.Kill();
    m_fillTweens.clear();
    float p0 = std::clamp(from, 0.0f, 1.0f);
    float p1 = std::clamp(to, 0.0f, 1.0f);
    Engine::Tween last;
    for (size_t i = 0; i < progressImages.size(); ++i) {
        Engine::Handle<Engine::UiImage> fill = progressImages[i];
        Engine::UiImage* image = fill.Get();
        if (!image) continue;
        // An image without an entry in progressReverse fills forwards. A reversed one runs on the
        // complement: progress 0.2 to 0.4 moves its fill from 0.8 down to 0.6.
        bool reverse = i < progressReverse.size() && progressReverse[i];
        image->SetFillAmount(reverse ? 1.0f - p0 : p0);
        Engine::Tween tween = Engine::Tweens::To<float>([fill] { return fill.Get() ? fill.Get()->FillAmount() : 0.0f; },
                                                        [fill](const float& v) {
                                                            if (Engine::UiImage* target = fill.Get())
                                                                target->SetFillAmount(v);
                                                        },
                                                        reverse ? 1.0f - p1 : p1, fillBarDuration)
                                  .SetUpdate(true)
                                  .SetLink(image->GetGameObject());
        last = tween;
        if (i + 1 < progressImages.size()) m_fillTweens.push_back(tween);
    }
    Engine::Handle<WinWindow> self = this;
    _progressImageTween = Engine::Sequence::Create();
    // With no usable fill image, an empty interval of the same length stands in, so the completion
    // callback still comes and the claim view can open.
    if (last) _progressImageTween.Append(last);
    else _progressImageTween.AppendInterval(fillBarDuration);
    _progressImageTween.SetUpdate(true).SetLink(GetGameObject()).OnComplete([self] {
        WinWindow* window = self.Get();
        if (window && window->IsProgressFullWithReward()) window->SetFullProgressView();
    });
    _progressImageTween.Play();
}

// Each view starts from this blank state and then shows only its own parts, so a new element of
// any view has to be hidden here too.
void WinWindow::HideAll() {
    for (const auto& header : {winHeader, newSkinHeader, claimedHeader}) UI::Windows::Show(header.Get(), false);
    UI::Windows::Show(claimButton.Get(), false);
    UI::Windows::Show(instantSkinButton.Get(), false);
    if (Engine::Button* next = nextButton.Get()) UI::Windows::Show(next->GetGameObject(), false);
    if (NoThanksButton* noThanks = noThanksButton.Get()) {
        noThanks->Hide();
        UI::Windows::Show(noThanks->GetGameObject(), false);
    }
    UI::Windows::Show(rewardedCoinsRoot.Get(), false);
    UI::Windows::Show(progressBarRoot.Get(), false);
    if (Engine::UiImage* shine = shineImage.Get()) UI::Windows::Show(shine->GetGameObject(), false);
    for (const RewardImage* picture : {&rewardImageSword, &rewardImageTrail})
        if (Engine::RectTransform* root = picture->root.Get()) UI::Windows::Show(root->GetGameObject(), false);
}

void WinWindow::SetDefaultView() {
    HideAll();
    m_view = View::Default;
    UI::Windows::Show(winHeader.Get(), true);
    UI::Windows::Show(rewardedCoinsRoot.Get(), true);
    if (_reward) {
        UI::Windows::Show(progressBarRoot.Get(), true);
        ShowRewardPicture(true);
    }
    auto* save = UI::Windows::SaveData();
    // The early offer appears only when the stored progress equals 0.4; at 0.6, for example, the
    // next button is shown instead. The offer replaces the next button, leaving the delayed
    // no-thanks button as the visible way out.
    if (_reward && save && save->IsSkinProgressEquals(kInstantSkinProgress)) {
        UI::Windows::Show(instantSkinButton.Get(), true);
        if (NoThanksButton* noThanks = noThanksButton.Get()) {
            UI::Windows::Show(noThanks->GetGameObject(), true);
            noThanks->Show(kNoThanksDelay);
        }
    } else if (Engine::Button* next = nextButton.Get()) {
        UI::Windows::Show(next->GetGameObject(), true);
    }
}

void WinWindow::SetFullProgressView() {
    HideAll();
    m_view = View::FullProgress;
    UI::Windows::Show(newSkinHeader.Get(), true);
    if (Engine::UiImage* shine = shineImage.Get()) UI::Windows::Show(shine->GetGameObject(), true);
    ShowRewardPicture(false);
    UI::Windows::Show(claimButton.Get(), true);
    if (NoThanksButton* noThanks = noThanksButton.Get()) {
        Engine::Handle<WinWindow> self = this;
        // Works beside the close listener from OnEnable: in this view, declining also records the
        // skin as skipped.
        noThanks->AddListener([self] {
            if (WinWindow* window = self.Get()) window->ToggleSkipped();
        });
        UI::Windows::Show(noThanks->GetGameObject(), true);
        noThanks->Show(kNoThanksDelay);
    }
    // From here on CloseAction accepts a close at full progress, since the claim offer is now on
    // screen.
    _isFullProgressViewSetted = true;
}

void WinWindow::SetClaimedView() {
    HideAll();
    m_view = View::Claimed;
    UI::Windows::Show(claimedHeader.Get(), true);
    if (Engine::UiImage* shine = shineImage.Get()) UI::Windows::Show(shine->GetGameObject(), true);
    ShowRewardPicture(false);
    if (Engine::Button* next = nextButton.Get()) UI::Windows::Show(next->GetGameObject(), true);
}

// isDefault picks between the two layouts each RewardImage holds: one for the default view with
// its bar, the other for the full-progress and claimed views. The picture of the other kind is
// hidden first, so only one shows.
void WinWindow::ShowRewardPicture(bool isDefault) {
    if (!_reward) return;
    const Data::Serializables::SkinData* skin = UI::Windows::SkinDataOf(_reward->skinIndex);
    bool sword = skin && skin->m_category == kSwordCategory;
    const RewardImage& shown = sword ? rewardImageSword : rewardImageTrail;
    const RewardImage& other = sword ? rewardImageTrail : rewardImageSword;
    if (Engine::RectTransform* root = other.root.Get()) UI::Windows::Show(root->GetGameObject(), false);
    Engine::RectTransform* root = shown.root.Get();
    if (!root) return;
    UI::Windows::Show(root->GetGameObject(), true);
    root->SetAnchoredPosition3D(shown.Position(isDefault));
    root->SetSizeDelta(shown.Size(isDefault));
    if (Engine::UiImage* image = shown.image.Get()) image->SetSprite(UI::Windows::SkinIcon(_reward->skinIndex, 2));
    if (Engine::UiImage* mask = shown.imageMask.Get()) mask->SetSprite(UI::Windows::SkinIcon(_reward->skinIndex, 3));
}

void WinWindow::Update() {
    UIWindow::Update();
    // A video can end without its callback. Once neither button has one on its way, the wait is
    // ended as not watched, which makes the buttons usable again; a callback that arrives later is
    // ignored because the flag is already clear.
    if (m_videoPending && !UI::Windows::VideoOnItsWay(claimButton.Get()) &&
        !UI::Windows::VideoOnItsWay(instantSkinButton.Get()))
        OnRVClosed(false);
    if (Engine::Input::BackPressed()) CloseAction();
    _percentageAnimator.Update();
    UpdatePercentage();
}

void WinWindow::UpdatePercentage() {
    Engine::Text* label = percentageLabel.Get();
    if (!label) return;
    std::string text = _percentageAnimator.Text + "%";
    // Runs every frame, so the text is set only when it has changed.
    if (label->GetText() != text) label->SetText(text);
}

// Covers the ways out as well as the video buttons, so nothing on the window can be pressed while
// a video is pending.
void WinWindow::SetButtonsInteractable(bool interactable) {
    for (const auto& handle : {claimButton, instantSkinButton})
        if (Helpers::IRewardedAdButton* button = UI::Windows::RewardedButtonOn(handle.Get()))
            button->SetInteractable(interactable);
    if (Engine::Button* next = nextButton.Get()) next->SetInteractable(interactable);
    if (NoThanksButton* noThanks = noThanksButton.Get()) noThanks->SetInteractable(interactable);
}

void WinWindow::CloseAction() {
    // Several inputs lead here, and the back key is polled every frame. m_closed lets only the
    // first one through, so the coins are added once; a pending video or an inactive window also
    // blocks closing.
    if (m_closed || m_videoPending || !GetGameObject()->ActiveSelf()) return;
    // The bar is filling to full: the claim offer must be seen first
    if (IsProgressFullWithReward() && !_isFullProgressViewSetted) return;
    m_closed = true;
    if (auto* save = UI::Windows::SaveData()) {
        // With 0 coins nothing is added, but the save below is still written.
        if (int coins = LevelCoins(); coins > 0) save->AddCoins(int64_t(coins), 0.0f);
        save->Save();
    }
    Engine::Log::Info("UI", "The win screen goes on to the next level");
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::WinScreenContinueEvent>());
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->DeactivateUIElement(this);
}

// Reached both by declining in the full-progress view and by a video that closes unwatched. Does
// nothing without a reward.
void WinWindow::ToggleSkipped() {
    if (!_reward) return;
    if (auto* save = UI::Windows::SaveData()) save->AddSkippedFromFullProgressSkin(_reward->skinIndex);
}

void WinWindow::RVClicked() {
    SetButtonsInteractable(false);
    // Opens the wait that OnRVClosed ends; until then CloseAction refuses to close.
    m_videoPending = true;
}

void WinWindow::OnRVClosed(bool watched) {
    // Only the close of a video this window asked for counts, and only once
    if (!m_videoPending) return;
    m_videoPending = false;
    auto* save = UI::Windows::SaveData();
    if (!watched) {
        ToggleSkipped();
    } else if (_reward && save) {
        save->GiveReward(_reward, kUnlockSource, 0.0f);
        save->SetEquippedSkin(_reward->skinIndex);
        // A skin that was put aside earlier is now owned, so it leaves the skipped list. Granting,
        // equipping and this removal all come before Save, so one write holds them together.
        save->TryRemoveSkippedFromFullProgressSkin(_reward->skinIndex);
        save->Save();
        SetClaimedView();
    }
    // Needed after either result: the claimed view relies on the next button, which RVClicked had
    // disabled, and after an unwatched video the player can try again or leave.
    SetButtonsInteractable(true);
}

}  // namespace Assets::Scripts::Game
