/*
 * Takes a window from showing through closing to its final action, and lays out repeated items
 * inside it. OnEnable resets the closing state and announces the opening. StartClose records the
 * action, tells the subscribers and either finishes at once or leaves the rest to Update, which
 * waits for the animator before calling ExecuteFinalAction. Update also turns a press outside the
 * rectangle into a call to the window manager. SpawnUIElements collects its items in
 * m_windowElements, which DespawnUIElements destroys and empties.
 */
#include "ui/windows/UIWindow.h"

#include <cmath>
#include <limits>

#include "core/EventManager.h"
#include "core/events/UIWindowStateEvent.h"
#include "core/helpers/HelperFunctions.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/managers/UIManager.h"

namespace Helpers {

void UIWindow::Describe(Engine::FieldList<UIWindow>& f) {
    f.Field("m_animationType", &UIWindow::m_animationType);
    f.Field("m_isOpenAnimParamName", &UIWindow::m_isOpenAnimParamName);
}

void UIWindow::Awake() {
    m_animator = GetComponent<Engine::Animator>();
    m_transform = GetComponent<Engine::RectTransform>();
    // These assignments overwrite earlier values, so a derived window must set its own after
    // calling this Awake, not before.
    OutOfBoundsReaction = WndOutOfBoundsReaction::None;
    AutoDestroySpawnedElementsOnDisable = true;
    SoundsEnabled = true;
}

void UIWindow::OnEnable() {
    if (m_animationType == WndAnimationType::EngineAnimator && !m_isOpenAnimParamName.empty())
        if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(m_isOpenAnimParamName, true);
    // A hidden window can be shown again, so what its last close left behind is cleared; a
    // leftover action would otherwise be carried out by the next Update.
    _finalAction = FinalAction::None;
    IsClosing = false;
    m_pressedWhileShown = false;
    // Remembered so that Update can ignore a press made in the very frame the window appeared.
    m_shownAtFrame = Engine::Time::FrameCount();
    // Sent last and handled at once, so subscribers already see the window in its open state.
    SendStateEvent(true);
}

void UIWindow::OnDisable() {
    if (AutoDestroySpawnedElementsOnDisable) DespawnUIElements();
}

void UIWindow::Update() {
    if (Engine::Input::PointerDown() && Engine::Time::FrameCount() != m_shownAtFrame) {
        m_mouseLastClickedPosition = Engine::Input::PointerPosition();
        m_pressedWhileShown = true;
    }
    // The release triggers the reaction, but the position tested is where the press went down: a
    // drag that starts inside and ends outside does not close the window.
    if (Engine::Input::PointerUp() && m_pressedWhileShown && OutOfBoundsReaction != WndOutOfBoundsReaction::None &&
        !IsClosing && Interactable && PressedOutside()) {
        if (auto* manager = UI::Managers::UIManager::Instance()) {
            if (OutOfBoundsReaction == WndOutOfBoundsReaction::Destroy) manager->RemoveUIElement(this);
            else manager->DeactivateUIElement(this);
        }
        return;
    }
    // Closes that StartClose could not finish itself end here. IsPlayingAnimation is false for
    // WindowAnimator, so only EngineAnimator windows are held back.
    if (_finalAction != FinalAction::None && !IsPlayingAnimation()) ExecuteFinalAction();
}

bool UIWindow::PressedOutside() const {
    Engine::RectTransform* rect = m_transform.Get();
    // Without a rectangle nothing counts as outside, so such a window ignores outside presses.
    return rect && !HelperFunctions::IsScreenPositionInRectangleBounds(m_mouseLastClickedPosition, *rect);
}

void UIWindow::StartClose(FinalAction finalAction) {
    if (IsClosing) return;
    // An inactive window gets no updates to finish an animation, so a destroy happens right away
    // and any other action is dropped. Neither the subscribers nor the state event are reached.
    if (!GetGameObject()->ActiveInHierarchy()) {
        if (finalAction == FinalAction::DestroySelf) Engine::Object::Destroy(GetGameObject());
        return;
    }
    _finalAction = finalAction;
    if (m_animationType == WndAnimationType::EngineAnimator && !m_isOpenAnimParamName.empty())
        if (Engine::Animator* animator = m_animator.Get()) animator->SetBool(m_isOpenAnimParamName, false);
    // Set before the subscribers run: one that calls StartClose again returns at the top instead
    // of starting a second round.
    IsClosing = true;
    // A subscriber may close or destroy other windows; a copy keeps the walk safe
    std::vector<std::function<void()>> subscribers = OnStartClose;
    for (const auto& subscriber : subscribers)
        if (subscriber) subscriber();
    SendStateEvent(false);
    if (m_animationType == WndAnimationType::None) ExecuteFinalAction();
}

void UIWindow::ExecuteFinalAction() {
    // Cleared before the action, so a window that is only deactivated passes the IsClosing check
    // in StartClose the next time.
    IsClosing = false;
    CarryOut(_finalAction);
}

bool UIWindow::IsPlayingAnimation() const {
    if (m_animationType != WndAnimationType::EngineAnimator) return false;
    Engine::Animator* animator = m_animator.Get();
    // A missing animator counts as not playing, so the close still completes.
    return animator && HelperFunctions::IsAnimatorPlaying(*animator, kIdleStateName, 0);
}

bool UIWindow::IsAnimatorAtClipEnd() const {
    if (m_animationType != WndAnimationType::EngineAnimator) return false;
    Engine::Animator* animator = m_animator.Get();
    return animator && HelperFunctions::IsAnimatorAtClipEnd(*animator, 0);
}

void UIWindow::SendStateEvent(bool isOpening) {
    // The closing event carries an empty handle, so a receiver cannot hold on to a window that is
    // going away; the object's name still tells which one it was.
    Engine::Handle<UIWindow> window = isOpening ? Engine::Handle<UIWindow>(this) : Engine::Handle<UIWindow>();
    EventManager::ProcessEventNow(BaseEvents::UIWindowStateEvent(isOpening, SoundsEnabled, GetGameObject()->Name(),
                                                                 window));
}

Engine::RectTransform* UIWindow::RectTransform() const { return m_transform.Get(); }

// Hooks for derived windows: by default every index is spawned and no item gets extra setup.
bool UIWindow::ShouldSpawnUIElement(int) { return true; }

void UIWindow::InitializeUIElement(Engine::GameObject&, int) {}

namespace {

// A width of 500 and an x offset of 120.7 give a step of 120 and 4 items per row. A window
// narrower than one step gives 0, which SpawnUIElements treats as a single endless row.
int ItemsPerRow(glm::vec2 offset, float windowWidth, int overwrite, bool optimal) {
    if (!optimal) return overwrite < 2 ? 1 : overwrite;
    if (HelperFunctions::CompareFloat(offset.x, 0.0f, std::numeric_limits<float>::denorm_min())) return 1;
    // A step under one unit truncates to 0: one item per row rather than a division by zero
    int step = int(offset.x);
    if (step == 0) return 1;
    return int(windowWidth / float(step));
}

}  // namespace

// Items are added to those already spawned; call DespawnUIElements first to replace them.
void UIWindow::SpawnUIElements(const Engine::Template& elementPrefab, glm::vec2 originPosition,
                               glm::vec2 offsetBetweenItems, int numElements, int numElementsPerRowOverwrite,
                               bool optimalNumElementsPerRow, Engine::Transform* parentTransform,
                               bool usePrefabOriginPosition) {
    Engine::RectTransform* own = m_transform.Get();
    float width = own ? own->GetRect().width : 0.0f;
    int perRow = ItemsPerRow(offsetBetweenItems, width, numElementsPerRowOverwrite, optimalNumElementsPerRow);
    Engine::Transform* parent = parentTransform ? parentTransform : GetTransform();
    int made = 0;
    for (int index = 0; index < numElements; ++index) {
        if (!ShouldSpawnUIElement(index)) continue;
        Engine::GameObject* item = elementPrefab.Instantiate(parent);
        if (!item) continue;
        auto* rect = item->GetComponent<Engine::RectTransform>();
        if (rect) {
            // The prefab's position is read from the fresh copy before it is moved, so each item
            // starts from the same origin.
            glm::vec2 origin = usePrefabOriginPosition ? rect->AnchoredPosition() : originPosition;
            // Placed by the number of items made, not by index, so skipped ones leave no gap. With
            // 4 per row, the sixth item has made = 5 and lands in column 1 of row 1.
            int column = perRow > 0 ? made % perRow : made;
            int row = perRow > 0 ? made / perRow : 0;
            rect->SetAnchoredPosition({origin.x + offsetBetweenItems.x * float(column),
                                       origin.y - offsetBetweenItems.y * float(row)});
        }
        // Gets the original index, which runs ahead of the grid place once an item was skipped.
        InitializeUIElement(*item, index);
        m_windowElements.push_back(item);
        ++made;
    }
}

void UIWindow::DespawnUIElements() {
    // Items destroyed elsewhere have empty handles and are passed over.
    for (const auto& element : m_windowElements)
        if (Engine::GameObject* go = element.Get()) Engine::Object::Destroy(go);
    m_windowElements.clear();
}

}  // namespace Helpers
