#pragma once

#include <glm/glm.hpp>

// Simple shapes for hit tests and layout: screen rectangles, rays, planes and boxes
namespace Engine {

// Axis-aligned rectangle from a corner (x, y) and a size. Min is the corner, Max the corner
// plus the size, even when the size is negative
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const glm::vec2& position, const glm::vec2& size) : Rect(position.x, position.y, size.x, size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr glm::vec2 Position() const { return {x, y}; }
    constexpr glm::vec2 Size() const { return {width, height}; }
    constexpr glm::vec2 Min() const { return {x, y}; }
    constexpr glm::vec2 Max() const { return {x + width, y + height}; }
    constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Min edges inside, max edges outside, so rectangles that tile a grid share no point;
    // allowInverse also accepts rectangles with a negative size
    bool Contains(const glm::vec2& point, bool allowInverse = false) const;
    // True when the interiors overlap; touching edges do not count
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Half line from an origin along a unit direction
class Ray {
public:
    Ray() = default;
    // The direction is normalised; a zero direction stays zero
    Ray(const glm::vec3& origin, const glm::vec3& direction);

    const glm::vec3& Origin() const { return m_origin; }
    const glm::vec3& Direction() const { return m_direction; }
    void SetOrigin(const glm::vec3& origin) { m_origin = origin; }
    void SetDirection(const glm::vec3& direction);
    glm::vec3 GetPoint(float distance) const { return m_origin + m_direction * distance; }

private:
    glm::vec3 m_origin{0.0f};
    glm::vec3 m_direction{0.0f, 0.0f, 1.0f};
};

// Points p with dot(normal, p) + distance == 0; the normal side is the positive side
struct Plane {
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Plane() = default;
    // The normal is normalised by the constructors
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint);
    Plane(const glm::vec3& inNormal, float d);
    // Through three points, with the normal along cross(b - a, c - a)
    Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

    void SetNormalAndPosition(const glm::vec3& inNormal, const glm::vec3& inPoint);
    void Set3Points(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void Flip();
    Plane Flipped() const { return {-normal, -distance}; }
    void Translate(const glm::vec3& translation) { distance -= glm::dot(normal, translation); }

    // Signed: positive on the normal side
    float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }
    // True on the normal side; points on the plane are on the back side
    bool GetSide(const glm::vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const glm::vec3& a, const glm::vec3& b) const;
    glm::vec3 ClosestPointOnPlane(const glm::vec3& point) const;
    // True when the ray hits the plane in front of its origin. `enter` is the distance along
    // the ray to the hit, negative when the plane is behind, 0 for a ray parallel to it
    bool Raycast(const Ray& ray, float& enter) const;
};

// Axis-aligned box given by its centre and half size
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    // Note: the full size, not the extents
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}

    glm::vec3 Size() const { return extents * 2.0f; }
    void SetSize(const glm::vec3& size) { extents = size * 0.5f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max);

    // Grows the box to take in the point or the other box
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    // Adds `amount` to the size, half on each side
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
    void Expand(const glm::vec3& amount) { extents += amount * 0.5f; }

    // Faces count as inside
    bool Contains(const glm::vec3& point) const;
    // Touching boxes count as intersecting
    bool Intersects(const Bounds& other) const;
    bool IntersectRay(const Ray& ray) const;
    // `distance` is how far along the ray it enters the box; negative when the origin is inside
    bool IntersectRay(const Ray& ray, float& distance) const;
    // The point itself when inside, else the nearest point on the surface
    glm::vec3 ClosestPoint(const glm::vec3& point) const { return glm::clamp(point, Min(), Max()); }
    float SqrDistance(const glm::vec3& point) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The point of triangle abc nearest to `point`
glm::vec3 ClosestPointOnTriangle(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

}  // namespace Engine
