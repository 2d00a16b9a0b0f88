#include "engine/math/Geometry.h"

#include <algorithm>
#include <utility>

#include "engine/math/MathUtils.h"
#include "engine/math/VectorUtils.h"

namespace Engine {
namespace {

// The same area with a non-negative size
Rect Ordered(Rect r) {
    if (r.width < 0.0f) r.x += r.width, r.width = -r.width;
    if (r.height < 0.0f) r.y += r.height, r.height = -r.height;
    return r;
}

// Within [start, start + size) for a positive size, (start + size, start] for a negative one
bool InsideSpan(float value, float start, float size) {
    return size < 0.0f ? value <= start && value > start + size : value >= start && value < start + size;
}

}  // namespace

bool Rect::Contains(const glm::vec2& point, bool allowInverse) const {
    if (allowInverse) return InsideSpan(point.x, x, width) && InsideSpan(point.y, y, height);
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    Rect a = allowInverse ? Ordered(*this) : *this;
    Rect b = allowInverse ? Ordered(other) : other;
    return b.Max().x > a.x && b.x < a.Max().x && b.Max().y > a.y && b.y < a.Max().y;
}

Ray::Ray(const glm::vec3& origin, const glm::vec3& direction)
    : m_origin(origin), m_direction(Math::Normalize(direction)) {}

void Ray::SetDirection(const glm::vec3& direction) { m_direction = Math::Normalize(direction); }

Plane::Plane(const glm::vec3& inNormal, const glm::vec3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }

Plane::Plane(const glm::vec3& inNormal, float d) : normal(Math::Normalize(inNormal)), distance(d) {}

Plane::Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) { Set3Points(a, b, c); }

void Plane::SetNormalAndPosition(const glm::vec3& inNormal, const glm::vec3& inPoint) {
    normal = Math::Normalize(inNormal);
    distance = -glm::dot(normal, inPoint);
}

void Plane::Set3Points(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    normal = Math::Normalize(glm::cross(b - a, c - a));
    distance = -glm::dot(normal, a);
}

void Plane::Flip() {
    normal = -normal;
    distance = -distance;
}

bool Plane::SameSide(const glm::vec3& a, const glm::vec3& b) const {
    float da = GetDistanceToPoint(a);
    float db = GetDistanceToPoint(b);
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

glm::vec3 Plane::ClosestPointOnPlane(const glm::vec3& point) const {
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = glm::dot(ray.Direction(), normal);
    if (Math::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = -GetDistanceToPoint(ray.Origin()) / along;
    return enter > 0.0f;
}

void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

bool Bounds::Contains(const glm::vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, Min())) && glm::all(glm::lessThanEqual(point, Max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::greaterThanEqual(Max(), other.Min()));
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box where it is inside all three pairs of faces
    glm::vec3 min = Min();
    glm::vec3 max = Max();
    float enter = -Math::Infinity;
    float exit = Math::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.Origin()[axis];
        float direction = ray.Direction()[axis];
        if (direction == 0.0f) {
            if (origin < min[axis] || origin > max[axis]) return false;
            continue;
        }
        float t0 = (min[axis] - origin) / direction;
        float t1 = (max[axis] - origin) / direction;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit || exit < 0.0f) return false;
    }
    // Only a zero direction leaves enter unset
    distance = enter == -Math::Infinity ? 0.0f : enter;
    return true;
}

float Bounds::SqrDistance(const glm::vec3& point) const {
    glm::vec3 offset = point - ClosestPoint(point);
    return glm::dot(offset, offset);
}

// Ericson, Real-Time Collision Detection, 5.1.5: by the Voronoi region of the triangle the
// point falls in
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace Engine
