#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/IContactListener.h"
#include "gameplay/slicing/Signal.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game::Slicing {
class Slicable;
}  // namespace Game::Slicing

namespace Game::Players {

// Sits on the blade. It tracks the blade's swing at every physics step and decides what a
// touch does: nothing to a shielded enemy, a shield's block, one hit point off what has
// several, a reflected or returned projectile, or a cut along the blade's plane that turns
// the object into two pieces of debris flying apart
class SwordCollisionHandler : public Engine::Behaviour, public Engine::IContactListener {
public:
    // After every cut attempt, with the object's Slicable (null when it had none)
    Slicing::Signal<Slicing::Slicable*> OnSliceObject;
    // After a projectile was batted away / sent back to its thrower, with its object
    Slicing::Signal<Engine::GameObject*> OnCollideWithReflectableObject;
    Slicing::Signal<Engine::GameObject*> OnCollideWithReflectBackToAttackerObject;

    // World position of the blade at the last physics step
    glm::vec3 LastPosition() const { return _lastPosition; }
    // The blade's displacement during the last physics step, world units, not normalised
    glm::vec3 LastMoveDirection() const { return _lastMoveDirection; }

    // What touching `other` at `contactPos` (normal pointing towards the blade) does; the
    // contact callback calls it, and it does nothing while the handler is disabled
    void HandleContact(Engine::GameObject* other, const glm::vec3& contactPos, const glm::vec3& contactNormal);

    // Cuts the object along the plane through `contactPos` across `sliceUpDir` (world): the
    // object is destroyed and replaced by two pieces of debris pushed apart along
    // contactNormal x up, scaled by `sliceForceScale`, and along the swing. Fresh debris
    // within its slice delay is left alone
    void SliceObject(Engine::GameObject* objToSlice, float sliceForceScale, const glm::vec3& sliceUpDir,
                     const glm::vec3& contactPos, const glm::vec3& contactNormal, const glm::vec3& swingDir);

    // Turns a new piece into debris: on `layer` under the level, a convex collider and a
    // body, the pushes, the debris surface, a Slicable made at `currentTime` (unscaled) with
    // the original's overrides, and its shrink-and-destroy sequence
    static void SetupSlicedPart(Engine::GameObject* partObj, int layer, const glm::vec3& force, float currentTime,
                                const glm::vec3& swingForce, const Slicing::Slicable* originalSlicable);

    // Unscaled time of the last cut sound
    float TimeLastSliceSound() const { return _timeLastSliceSound; }

    static void Describe(Engine::FieldList<SwordCollisionHandler>& f);

    void OnCollisionEnter(const Engine::Collision& collision) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    // The cut's sound and vibration, at most once per m_sliceSoundDelay
    void PlaySliceFeedback(float now);

    float _timeLastSliceSound = 0.0f;
    glm::vec3 _lastPosition{0.0f};
    glm::vec3 _lastMoveDirection{0.0f};
};

}  // namespace Game::Players
