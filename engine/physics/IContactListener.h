#pragma once

#include "engine/physics/Collision.h"

namespace Engine {

class Collider;

// Implemented by behaviours that want contact notices. They reach every enabled behaviour on
// the objects involved: the collider's object and, for a collider on a child, the object of the
// body it moves with. Each begin and each end comes once per pair of colliders, also when one of
// them is switched off, deactivated or destroyed while they touch
class IContactListener {
public:
    virtual ~IContactListener() = default;

    // Two solid colliders began to touch; at least one of them moves with a dynamic body
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    // `other` began or stopped overlapping a trigger volume (or is the volume); at least one
    // of the two moves with a body
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
};

}  // namespace Engine
