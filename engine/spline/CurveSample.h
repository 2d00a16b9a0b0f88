#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// A point of a path: where it is, which way the path runs there and how it is turned.
// The default value (all zero, no curve) is what a path without curves answers
struct CurveSample {
    glm::vec3 location{0.0f};
    glm::vec3 tangent{0.0f};  // unit length along the path
    glm::vec3 up{0.0f};       // unit length; not necessarily at right angles to the tangent
    glm::vec2 scale{0.0f};
    float roll = 0.0f;             // degrees about the tangent
    float distanceInCurve = 0.0f;  // metres from the start of its curve
    float timeInCurve = 0.0f;      // Bezier parameter, 0..1
    int curveIndex = -1;

    // Faces along the tangent (+Z), +Y towards the up vector, turned by the roll
    glm::quat Rotation() const;
};

}  // namespace Engine
