#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace Helpers {

// Hides its object's meshes on the first frame while keeping the object (its colliders, logic,
// particles and trails) alive: a marker that is only there for the level's layout
class DisableMeshRenderer : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<DisableMeshRenderer>&) {}

protected:
    void Start() override;
};

}  // namespace Helpers
