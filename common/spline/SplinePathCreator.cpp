#include "common/spline/SplinePathCreator.h"

#include "engine/core/Transform.h"

namespace Orvek::Common {

void SplinePathCreator::CreatePath() {
    glm::vec3 position = GetTransform()->Position();
    path = SplinePath(glm::vec2(position.x, position.y));
}

void SplinePathCreator::Awake() {
    // A creator placed without an authored path starts with the fresh one it would have
    // been given when added
    if (path.NumPoints() == 0) CreatePath();
}

}  // namespace Orvek::Common
