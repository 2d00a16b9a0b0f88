#include "common/CommonComponents.h"

#include "common/spline/SplinePathCreator.h"
#include "engine/assets/TypeRegistry.h"

namespace Orvek::Common {

void RegisterCommonComponents() { Engine::TypeRegistry::RegisterComponent<SplinePathCreator>("SplinePathCreator"); }

}  // namespace Orvek::Common
