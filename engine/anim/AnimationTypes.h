#pragma once

namespace Engine {

// Registers the animator controller record ("AnimatorController") and the Animator component
// with the type registry; call once at start-up, before any data is read
void RegisterAnimationTypes();

}  // namespace Engine
