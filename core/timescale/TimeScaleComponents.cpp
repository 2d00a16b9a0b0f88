#include "core/timescale/TimeScaleComponents.h"

#include "core/timescale/TimeScaleManager.h"
#include "core/timescale/TrailRendererIgnoreTimeScale.h"
#include "engine/assets/TypeRegistry.h"

namespace Helpers {

void RegisterTimeScaleComponents() {
    Engine::TypeRegistry::RegisterComponent<TimeScaleManager>("TimeScaleManager");
    Engine::TypeRegistry::RegisterComponent<TrailRendererIgnoreTimeScale>("TrailRendererIgnoreTimeScale");
}

}  // namespace Helpers
