#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Handle.h"
#include "ui/windows/UIElement.h"

namespace Engine {
class Animator;
class GameObject;
class RectTransform;
class Template;
class Transform;
}  // namespace Engine

namespace Helpers {

// How a window gets from StartClose to its final action
enum class WndAnimationType : int32_t {
    // At once, inside StartClose
    None = 0,
    // On the next frame
    WindowAnimator = 1,
    // Its animator plays the close on the "IsOpen" parameter; done once back at rest in "Idle"
    EngineAnimator = 2,
};

// What a tap outside the window does
enum class WndOutOfBoundsReaction : int32_t {
    None = 0,
    // Hidden and kept (the window manager's deactivate)
    Disable = 1,
    // Destroyed (the window manager's remove)
    Destroy = 2,
};

// A managed element with a rectangle: open and close animations through its animator, the
// window state events that play the open and close sounds, the tap-outside reaction and a
// grid of repeated items
class UIWindow : public UIElement {
public:
    // Raised once per close, after IsClosing is set and before the closing state event
    std::vector<std::function<void()>> OnStartClose;
    WndOutOfBoundsReaction OutOfBoundsReaction = WndOutOfBoundsReaction::None;
    // The grid items of SpawnUIElements go whenever the window is disabled
    bool AutoDestroySpawnedElementsOnDisable = true;
    // Copied into the state events; off, the audio manager plays no window sounds
    bool SoundsEnabled = true;

    void StartClose(FinalAction finalAction) override;
    // Ends a close: destroys or deactivates as the pending action says; the action itself
    // keeps its value
    void ExecuteFinalAction();

    // Lays out `numElements` copies of `elementPrefab` in rows, each row one offset lower.
    // `numElementsPerRowOverwrite` below 2 makes one column; `optimalNumElementsPerRow` fits
    // as many per row as the window's width takes
    void SpawnUIElements(const Engine::Template& elementPrefab, glm::vec2 originPosition, glm::vec2 offsetBetweenItems,
                         int numElements, int numElementsPerRowOverwrite = 0, bool optimalNumElementsPerRow = false,
                         Engine::Transform* parentTransform = nullptr, bool usePrefabOriginPosition = false);
    void DespawnUIElements();
    const std::vector<Engine::Handle<Engine::GameObject>>& SpawnedElements() const { return m_windowElements; }

    // The animator is not at rest in "Idle" (EngineAnimator windows only)
    bool IsPlayingAnimation() const;
    bool IsAnimatorAtClipEnd() const;
    WndAnimationType AnimationType() const { return m_animationType; }
    FinalAction PendingFinalAction() const { return _finalAction; }
    Engine::RectTransform* RectTransform() const;

    static constexpr const char* kIdleStateName = "Idle";

    static void Describe(Engine::FieldList<UIWindow>& f);

protected:
    // Derived windows call these first when they override them. A window has nothing to do
    // before its first frame or after the frame's updates: the engine's own Start and
    // LateUpdate stand, so a window costs nothing in those passes
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual bool ShouldSpawnUIElement(int index);
    virtual void InitializeUIElement(Engine::GameObject& element, int index);

    WndAnimationType m_animationType = WndAnimationType::None;
    std::string m_isOpenAnimParamName = "IsOpen";
    Engine::Handle<Engine::Animator> m_animator;

private:
    void SendStateEvent(bool isOpening);
    bool PressedOutside() const;

    std::vector<Engine::Handle<Engine::GameObject>> m_windowElements;
    Engine::Handle<Engine::RectTransform> m_transform;
    glm::vec2 m_mouseLastClickedPosition{0.0f};
    // A press that went down while the window was showing; the release of the press that
    // opened it is no tap outside
    bool m_pressedWhileShown = false;
    uint64_t m_shownAtFrame = 0;
    FinalAction _finalAction = FinalAction::None;
};

}  // namespace Helpers

SW_ENUM_NAMES(Helpers::WndAnimationType, {"None", Helpers::WndAnimationType::None},
              {"WindowAnimator", Helpers::WndAnimationType::WindowAnimator},
              {"EngineAnimator", Helpers::WndAnimationType::EngineAnimator});
SW_ENUM_NAMES(Helpers::WndOutOfBoundsReaction, {"None", Helpers::WndOutOfBoundsReaction::None},
              {"Disable", Helpers::WndOutOfBoundsReaction::Disable},
              {"Destroy", Helpers::WndOutOfBoundsReaction::Destroy});
