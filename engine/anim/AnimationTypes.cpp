#include "engine/anim/AnimationTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/TypeRegistry.h"

namespace Engine {

void RegisterAnimationTypes() {
    TypeRegistry::RegisterRecord<AnimatorController>("AnimatorController");
    TypeRegistry::RegisterComponent<Animator>("Animator");
}

}  // namespace Engine
