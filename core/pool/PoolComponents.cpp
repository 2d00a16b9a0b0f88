#include "core/pool/PoolComponents.h"

#include "core/pool/DestroyTimer.h"
#include "core/pool/ObjectPool.h"
#include "engine/assets/TypeRegistry.h"

namespace Helpers {

void RegisterPoolComponents() {
    Engine::TypeRegistry::RegisterComponent<ObjectPool>("ObjectPool");
    Engine::TypeRegistry::RegisterComponent<DestroyTimer>("DestroyTimer");
}

}  // namespace Helpers
