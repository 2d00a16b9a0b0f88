#pragma once

namespace Helpers {

// Makes BasicRotator, ScaleAnimator, OrbitMovement, DisableMeshRenderer and
// AutoDestroyParticle known to templates; once, at start-up
void RegisterEffectComponents();

}  // namespace Helpers
