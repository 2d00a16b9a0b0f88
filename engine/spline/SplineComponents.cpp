#include "engine/spline/SplineComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/spline/Spline.h"

namespace Engine {

void RegisterSplineComponents() { TypeRegistry::RegisterComponent<Spline>("Spline"); }

}  // namespace Engine
