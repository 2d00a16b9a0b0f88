#include "core/effects/EffectComponents.h"

#include "core/effects/AutoDestroyParticle.h"
#include "core/effects/BasicRotator.h"
#include "core/effects/DisableMeshRenderer.h"
#include "core/effects/OrbitMovement.h"
#include "core/effects/ScaleAnimator.h"
#include "engine/assets/TypeRegistry.h"

namespace Helpers {

void RegisterEffectComponents() {
    Engine::TypeRegistry::RegisterComponent<BasicRotator>("BasicRotator");
    Engine::TypeRegistry::RegisterComponent<ScaleAnimator>("ScaleAnimator");
    Engine::TypeRegistry::RegisterComponent<OrbitMovement>("OrbitMovement");
    Engine::TypeRegistry::RegisterComponent<DisableMeshRenderer>("DisableMeshRenderer");
    Engine::TypeRegistry::RegisterComponent<AutoDestroyParticle>("AutoDestroyParticle");
}

}  // namespace Helpers
