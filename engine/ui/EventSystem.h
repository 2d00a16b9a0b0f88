#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class GameObject;
class Graphic;

// The UI's side of the pointer. Once a frame, right after the input is folded and before any
// Update, it hit-tests the pointer against the canvases (from the top of the drawing order,
// graphics that take hits only, canvas groups that block) and sends enter, exit, down, up and
// click to the handlers. A press that lands on the UI is marked taken in Input
// (Input::PressTakenByUi), so gameplay that reads the pointer (the sword, the first swipe that
// starts a run) leaves it alone: a tap on a button never also swings the blade.
class EventSystem {
public:
    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* object = nullptr;
        int depth = 0;  // drawing order: higher is drawn later (on top)
    };

    // Every graphic under the point that takes hits, topmost first
    static std::vector<Hit> RaycastAll(glm::vec2 screenPoint);
    // The topmost object that takes hits under the point, or null
    static GameObject* RaycastTop(glm::vec2 screenPoint);

    // The pointer's position is over a graphic that takes hits
    static bool IsPointerOverUi();
    // The current press (or the one released this frame) went down on the UI
    static bool PressStartedOnUi();

    static GameObject* CurrentSelected();
    static void SetSelected(GameObject* object);
    static const PointerEventData& Pointer();

    // Off: the UI takes no input (the events and the queries stop); on by default
    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Engine side: runs once a frame after Input::BeginFrame (installed by the first canvas)
    static void Process();
    static void Install();
    static void ResetForTests();
};

}  // namespace Engine
