#pragma once

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace Engine {

class GameObject;

// The primary pointer as the UI hands it to its handlers. Positions are screen pixels,
// origin at the bottom left
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    // The topmost object hit (a graphic that takes hits) this frame
    Handle<GameObject> pointerCurrentRaycast;
    // The object that took the press (its down handler), and the one hit when it went down
    Handle<GameObject> pointerPress;
    Handle<GameObject> rawPointerPress;
    // The object the pointer is over (its enter handler)
    Handle<GameObject> pointerEnter;
    bool eligibleForClick = false;
};

// Components that implement these get the pointer's events for their object. An event goes to
// the nearest object, from the one hit up through its parents, that has a component handling
// it, and to every such component on that object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
// Sent to the object that took the press, wherever the pointer is released
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
// A release over the object that took the press
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

}  // namespace Engine
