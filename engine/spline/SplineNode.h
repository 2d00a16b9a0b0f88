#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"

namespace Engine {

// One node of a path, in the space of the path's object
struct SplineNode {
    glm::vec3 position{0.0f};
    // The outgoing handle, relative to the position (the curve arrives along its mirror);
    // zero lets the path choose a smooth one from the neighbouring nodes
    glm::vec3 direction{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float roll = 0.0f;  // degrees
    glm::vec2 scale{1.0f};

    static void Describe(FieldList<SplineNode>& f) {
        f.Field("position", &SplineNode::position).Required();
        f.Field("direction", &SplineNode::direction);
        f.Field("up", &SplineNode::up);
        f.Field("roll", &SplineNode::roll);
        f.Field("scale", &SplineNode::scale);
    }
};

}  // namespace Engine
