#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "ui/windows/UIWindow.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Helpers {
class IRewardedAdButton;
}  // namespace Helpers

namespace Assets::Scripts::Game {

// After a lost level: try again, or watch a video to count the level as won
class LoseWindow : public Helpers::UIWindow {
public:
    Engine::Handle<Engine::Button> retryButton;
    // The rewarded-video button that skips the level
    Engine::Handle<Engine::GameObject> skinButton;

    // Queues the restart of the level and hides the window
    void Retry();
    void OnRVClosed(bool watched);
    void SetButtonsInteractable(bool interactable);

    static void Describe(Engine::FieldList<LoseWindow>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Helpers::IRewardedAdButton* SkipButton() const;

    bool m_videoPending = false;
};

}  // namespace Assets::Scripts::Game
