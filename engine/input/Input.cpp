#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Assert.h"

namespace Engine {
namespace {

enum class EventType { PointerDown, PointerMove, PointerUp, BackKey };

struct RawEvent {
    EventType type;
    glm::vec2 position{0.0f};
};

struct InputState {
    std::vector<RawEvent> queue;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    bool held = false;
    bool down = false;
    bool up = false;
    bool back = false;
    bool pressTaken = false;
    glm::ivec2 screenSize{1080, 1920};
};

InputState& State() {
    static InputState state;
    return state;
}

void Apply(InputState& s, const RawEvent& event) {
    switch (event.type) {
        case EventType::PointerDown:
            // A second press without a release (a lost event) is only a move
            if (!s.held) {
                s.held = true;
                s.down = true;
                s.pressTaken = false;
                s.position = event.position;
                return;
            }
            break;
        case EventType::PointerUp:
            if (s.held) {
                s.held = false;
                s.up = true;
            }
            break;
        case EventType::PointerMove: break;
        case EventType::BackKey: s.back = true; return;
    }
    s.delta += event.position - s.position;
    s.position = event.position;
}

struct FrameListener {
    int id;
    std::function<void()> run;
};

std::vector<FrameListener>& FrameListeners() {
    static std::vector<FrameListener> listeners;
    return listeners;
}

}  // namespace

glm::vec2 Input::PointerPosition() { return State().position; }
bool Input::PointerHeld() { return State().held; }
bool Input::PointerDown() { return State().down; }
bool Input::PointerUp() { return State().up; }
glm::vec2 Input::PointerDelta() { return State().delta; }
bool Input::BackPressed() { return State().back; }
bool Input::PressTakenByUi() { return State().pressTaken; }
void Input::TakePressForUi() { State().pressTaken = true; }

int Input::AddFrameListener(std::function<void()> listener) {
    static int nextId = 1;
    FrameListeners().push_back({nextId, std::move(listener)});
    return nextId++;
}

void Input::RemoveFrameListener(int id) {
    std::erase_if(FrameListeners(), [id](const FrameListener& l) { return l.id == id; });
}

glm::ivec2 Input::ScreenSize() { return State().screenSize; }

void Input::SetScreenSize(int width, int height) {
    SW_ASSERT(width >= 0 && height >= 0, "Screen size must not be negative");
    State().screenSize = glm::ivec2(std::max(width, 0), std::max(height, 0));
}

void Input::QueuePointerDown(glm::vec2 position) { State().queue.push_back({EventType::PointerDown, position}); }
void Input::QueuePointerMove(glm::vec2 position) { State().queue.push_back({EventType::PointerMove, position}); }
void Input::QueuePointerUp(glm::vec2 position) { State().queue.push_back({EventType::PointerUp, position}); }
void Input::QueueBackKey() { State().queue.push_back({EventType::BackKey}); }

void Input::BeginFrame() {
    InputState& s = State();
    s.down = false;
    s.up = false;
    s.back = false;
    s.delta = glm::vec2(0.0f);
    for (const RawEvent& event : s.queue) Apply(s, event);
    s.queue.clear();
    for (size_t i = 0; i < FrameListeners().size(); ++i) FrameListeners()[i].run();
}

void Input::ResetForTests() { State() = InputState{}; }

}  // namespace Engine
