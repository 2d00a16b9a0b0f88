#include "engine/input/InputInjector.h"

#include "engine/input/Input.h"

namespace Engine {

void InputInjector::Tap(glm::vec2 position) {
    Press(position);
    Release();
}

void InputInjector::Press(glm::vec2 position) {
    m_position = position;
    Input::QueuePointerDown(position);
}

void InputInjector::MoveTo(glm::vec2 position) {
    m_position = position;
    Input::QueuePointerMove(position);
}

void InputInjector::Release() { Input::QueuePointerUp(m_position); }

void InputInjector::Back() { Input::QueueBackKey(); }

}  // namespace Engine
