/*
 * Finds the UI object under the pointer and turns pointer input into enter, exit, down, up and
 * click calls. Install hooks Process into the input's frame listeners; each run tests for a hit,
 * or reuses the last one, then updates the hover, the press and the release in that order. All of
 * it shares one State, which holds objects by handle because callbacks may destroy them. Events go
 * to the nearest ancestor that handles them, not just to the object hit.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {
namespace {

struct State {
    bool enabled = true;
    bool pressOnUi = false;
    bool overUi = false;
    PointerEventData pointer;
    Handle<GameObject> selected;
    // What the last hit test saw, so a still pointer over a still UI is not tested again
    glm::vec2 testedAt{-1.0f};
    // The canvas change count starts at 1, so these zeros make the first run do a real test.
    uint64_t testedStamp = 0, testedStructure = 0, testedChanges = 0;
    Handle<GameObject> lastHit;
};

State& S() {
    static State state;
    return state;
}

// Walks in drawing order and counts graphics that aren't hit too, so a higher order lies further
// in front. The canvas index sits above bit 20: the third graphic of canvas 1 gets depth 1048576 +
// 3, in front of canvas 0 as long as that has fewer than 2^20 graphics.
void CollectHits(Transform* transform, bool blocks, glm::vec2 point, int& order, int canvasDepth,
                 std::vector<EventSystem::Hit>& out, bool root) {
    GameObject* go = transform->GetGameObject();
    if (!go->ActiveInHierarchy()) return;
    if (!root && go->GetComponent<Canvas>()) return;
    for (const auto& component : go->Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get()); group && group->Enabled())
            blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
    }
    for (const auto& component : go->Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || component->IsDestroying()) continue;
        ++order;
        if (blocks && graphic->RaycastTarget() && graphic->IsActiveAndEnabled() && graphic->Raycast(point))
            out.push_back({graphic, go, canvasDepth + order});
    }
    for (Transform* child : transform->Children()) CollectHits(child, blocks, point, order, canvasDepth, out, false);
}

// The nearest object from `go` up its parents with an enabled component handling I
template <class I>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& component : t->GetGameObject()->Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // A component that isn't a Behaviour has no enabled state and counts as it is.
            if (dynamic_cast<I*>(component.get()) && !component->IsDestroying() &&
                (!behaviour || behaviour->IsActiveAndEnabled()))
                return t->GetGameObject();
        }
    }
    return nullptr;
}

// Every enabled handler of I on the object, in component order
template <class I, class F>
void Execute(GameObject* go, F&& call) {
    if (!go) return;
    // Handles are gathered first because a callback may add, remove or destroy components while
    // the loop runs. Each target is checked again just before its call.
    std::vector<Handle<Component>> targets;
    for (const auto& component : go->Components())
        if (dynamic_cast<I*>(component.get())) targets.emplace_back(component.get());
    for (const Handle<Component>& target : targets) {
        Component* c = target.Get();
        if (!c || c->IsDestroying()) continue;
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<I*>(c));
    }
}

void UpdateHover(State& s, GameObject* current) {
    GameObject* target = FindHandler<IPointerEnterHandler>(current);
    GameObject* previous = s.pointer.pointerEnter.Get();
    // Moving between children of the same handler changes nothing, so no exit or enter is sent.
    // During the exit call pointerEnter still names the old object.
    if (target == previous) return;
    if (previous && FindHandler<IPointerExitHandler>(previous) == previous)
        Execute<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(s.pointer); });
    s.pointer.pointerEnter = target;
    if (target) Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.pointer); });
}

void Press(State& s, GameObject* current) {
    s.pointer.pressPosition = s.pointer.position;
    s.pointer.eligibleForClick = true;
    s.pressOnUi = current != nullptr;
    if (current) Input::TakePressForUi();
    GameObject* pressed = FindHandler<IPointerDownHandler>(current);
    // An object that only handles clicks is remembered too, so Release can match it, though no
    // down call reaches it.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(current);
    // Pressing elsewhere, empty space included, clears the selection. This runs before
    // OnPointerDown, so a handler can select its object afterwards.
    if (pressed != s.selected.Get()) EventSystem::SetSelected(nullptr);
    s.pointer.rawPointerPress = current;
    s.pointer.pointerPress = pressed;
    if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(s.pointer); });
}

// The up call goes to the pressed object wherever the pointer is now. A click also needs the
// release to lead to that same object: pressing a button's label and releasing on its background
// clicks, sliding off it doesn't.
void Release(State& s, GameObject* current) {
    GameObject* pressed = s.pointer.pointerPress.Get();
    if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(s.pointer); });
    GameObject* clicked = FindHandler<IPointerClickHandler>(current);
    if (pressed && clicked == pressed && s.pointer.eligibleForClick)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(s.pointer); });
    s.pointer.eligibleForClick = false;
    s.pointer.pointerPress.Reset();
    s.pointer.rawPointerPress.Reset();
}

}  // namespace

std::vector<EventSystem::Hit> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<Hit> hits;
    std::vector<Canvas*> canvases = Canvas::All();
    for (size_t i = 0; i < canvases.size(); ++i) {
        int order = 0;
        CollectHits(canvases[i]->GetTransform(), true, screenPoint, order, int(i) << 20, hits, true);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    return hits;
}

GameObject* EventSystem::RaycastTop(glm::vec2 screenPoint) {
    std::vector<Hit> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().object;
}

bool EventSystem::IsPointerOverUi() { return S().enabled && S().overUi; }

bool EventSystem::PressStartedOnUi() {
    // The flag stays set after a release until a later press, so the input state limits the answer
    // to the press and its release frame.
    return S().enabled && S().pressOnUi && (Input::PointerHeld() || Input::PointerUp());
}

GameObject* EventSystem::CurrentSelected() { return S().selected.Get(); }

void EventSystem::SetSelected(GameObject* object) {
    GameObject* previous = S().selected.Get();
    if (previous == object) return;
    // Stored before the Deselect calls, so code they run already reads the new selection.
    S().selected = object;
    if (previous)
        for (Selectable* s : previous->GetComponents<Selectable>()) s->Deselect();
}

const PointerEventData& EventSystem::Pointer() { return S().pointer; }

bool EventSystem::Enabled() { return S().enabled; }

void EventSystem::SetEnabled(bool enabled) {
    State& s = S();
    s.enabled = enabled;
    // Pointer state is dropped without exit or up calls; the selection stays.
    if (!enabled) {
        s.overUi = false;
        s.pressOnUi = false;
        s.pointer = PointerEventData{};
    }
}

void EventSystem::Process() {
    State& s = S();
    if (!s.enabled) return;
    glm::vec2 position = Input::PointerPosition();
    s.pointer.delta = position - s.pointer.position;
    s.pointer.position = position;
    if (Canvas::All().empty()) {
        s.overUi = false;
        s.pointer.pointerCurrentRaycast.Reset();
        if (Input::PointerDown()) s.pressOnUi = false;
        return;
    }
    // A frame with a press or release is tested afresh, even when nothing seems to have moved.
    bool pressing = Input::PointerDown() || Input::PointerUp();
    bool same = position == s.testedAt && Transform::WatchedChangeStamp() == s.testedStamp &&
                Transform::WatchedStructureStamp() == s.testedStructure && Canvas::ChangeCount() == s.testedChanges;
    GameObject* current = nullptr;
    if (same && !pressing) {
        current = s.lastHit.Get();
    } else {
        current = RaycastTop(position);
        s.testedAt = position;
        s.testedStamp = Transform::WatchedChangeStamp();
        s.testedStructure = Transform::WatchedStructureStamp();
        s.testedChanges = Canvas::ChangeCount();
        s.lastHit = current;
    }
    s.overUi = current != nullptr;
    s.pointer.pointerCurrentRaycast = current;
    UpdateHover(s, current);
    // Press comes before release, so both within one frame can still make a click.
    if (Input::PointerDown()) Press(s, current);
    if (Input::PointerUp()) Release(s, current);
}

void EventSystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Input::AddFrameListener([] { Process(); });
}

void EventSystem::ResetForTests() { S() = State{}; }

}  // namespace Engine
