#pragma once

#include <optional>
#include <string>

#include "core/save/Reward.h"
#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/WindowRoles.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Assets::Scripts::Game {
class RewardDisplay;
}  // namespace Assets::Scripts::Game

namespace Helpers {
class IRewardedAdButton;
}  // namespace Helpers

namespace UI::Windows {

// After a level won with a skin on trial: one video keeps it for good
class KeepSkinWindow : public Helpers::UIWindow, public IRewardWindowRole {
public:
    // The rewarded-video button; its placement is the skin's unlock source
    Engine::Handle<Engine::GameObject> m_rvButton;
    // Optional
    Engine::Handle<Assets::Scripts::Game::RewardDisplay> m_skinRewardDisplay;
    Engine::Handle<Engine::Button> m_buttonClose;
    Engine::Handle<Engine::Text> headerText;
    std::string keepText = "KEEP SKIN!";
    Engine::Handle<Engine::Text> buttonText;
    std::string keepButtonText = "KEEP";

    // Called by the window manager right after opening
    void Enable(const Assets::Scripts::Game::Reward& reward);
    void SetReward(const Assets::Scripts::Game::Reward& reward) override { Enable(reward); }
    const std::optional<Assets::Scripts::Game::Reward>& GetReward() const { return m_reward; }
    void Close();
    void CloseAction();
    void OnRVClosed(bool watched);
    void SetButtonsInteractable(bool interactable);

    static void Describe(Engine::FieldList<KeepSkinWindow>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Helpers::IRewardedAdButton* VideoButton() const;

    std::optional<Assets::Scripts::Game::Reward> m_reward;
    bool m_videoPending = false;
    bool m_closed = false;
};

}  // namespace UI::Windows
