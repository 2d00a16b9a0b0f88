#include "engine/math/Geometry.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using Engine::Testing::VecNear;

TEST(MathGeometry, RectCorners) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.Min(), glm::vec2(1, 2));
    EXPECT_EQ(r.Max(), glm::vec2(5, 8));
    EXPECT_EQ(r.Center(), glm::vec2(3, 5));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    EXPECT_EQ(Rect(glm::vec2(1, 2), glm::vec2(4, 6)), r);
    // A negative size keeps Min at the corner
    EXPECT_EQ(Rect(5, 0, -2, 1).Max(), glm::vec2(3, 1));
}

TEST(MathGeometry, RectContainsHalfOpen) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{5, 2}, true}, {{0, 0}, true}, {{10, 2}, false}, {{5, 5}, false}, {{-0.01f, 2}, false}, {{9.99f, 4.99f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << testing::PrintToString(c.point);

    // The same area drawn from its far corner only counts with allowInverse
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains({5, 2}));
    EXPECT_TRUE(inverted.Contains({5, 2}, true));
    EXPECT_TRUE(inverted.Contains({10, 5}, true));
    EXPECT_FALSE(inverted.Contains({0, 0}, true));
}

TEST(MathGeometry, RectOverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true}, {{2, 2, 1, 1}, true},   {{-5, -5, 30, 30}, true},
        {{10, 0, 5, 5}, false}, {{0, -5, 5, 5}, false}, {{20, 20, 1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.x << ", " << c.other.y;
    }
    // Spans x 8..12 drawn from its right edge: only seen as overlapping once put in order
    const Rect inverted(12, 5, -4, 2);
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
}

TEST(MathGeometry, RayNormalisesItsDirection) {
    Ray ray(glm::vec3(1, 2, 3), glm::vec3(0, 0, 4));
    EXPECT_EQ(ray.Direction(), glm::vec3(0, 0, 1));
    EXPECT_EQ(ray.GetPoint(2.5f), glm::vec3(1, 2, 5.5f));
    ray.SetDirection(glm::vec3(-3, 0, 0));
    EXPECT_EQ(ray.Direction(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(Ray(glm::vec3(0.0f), glm::vec3(0.0f)).Direction(), glm::vec3(0.0f));
}

TEST(MathGeometry, PlaneDistancesAndSides) {
    const Plane floor(glm::vec3(0, 3, 0), glm::vec3(0, 2, 0));
    EXPECT_EQ(floor.normal, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(floor.distance, -2.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(glm::vec3(7, 5, -1)), 3.0f);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(glm::vec3(0, 0, 0)), -2.0f);
    EXPECT_TRUE(floor.GetSide(glm::vec3(0, 2.1f, 0)));
    EXPECT_FALSE(floor.GetSide(glm::vec3(0, 2, 0)));
    EXPECT_TRUE(floor.SameSide(glm::vec3(0, 3, 0), glm::vec3(9, 9, 9)));
    EXPECT_TRUE(floor.SameSide(glm::vec3(0, 2, 0), glm::vec3(0, -9, 0)));
    EXPECT_FALSE(floor.SameSide(glm::vec3(0, 3, 0), glm::vec3(0, 1, 0)));
    EXPECT_TRUE(VecNear(floor.ClosestPointOnPlane(glm::vec3(4, -6, 1)), glm::vec3(4, 2, 1)));

    Plane flipped = floor.Flipped();
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint(glm::vec3(7, 5, -1)), -3.0f);
    Plane moved = floor;
    moved.Translate(glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(moved.GetDistanceToPoint(glm::vec3(0, 5, 0)), 2.0f);
}

TEST(MathGeometry, PlaneThroughThreePoints) {
    const glm::vec3 a(0, 1, 0), b(0, 1, 1), c(1, 1, 0);
    Plane plane(a, b, c);
    EXPECT_TRUE(VecNear(plane.normal, glm::normalize(glm::cross(b - a, c - a))));
    EXPECT_TRUE(VecNear(plane.normal, glm::vec3(0, 1, 0)));
    for (glm::vec3 p : {a, b, c}) EXPECT_NEAR(plane.GetDistanceToPoint(p), 0.0f, 1e-6f);
}

TEST(MathGeometry, PlaneRaycast) {
    const Plane wall(glm::vec3(0, 0, -1), glm::vec3(0, 0, 10));
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {Ray(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1)), true, 10.0f},
        {Ray(glm::vec3(3, 1, 0), glm::vec3(0, 0, 2)), true, 10.0f},
        {Ray(glm::vec3(0, 0, 0), glm::vec3(0, 1, 1)), true, 10.0f * std::sqrt(2.0f)},
        // Behind the origin: a miss, with the distance back to the plane
        {Ray(glm::vec3(0, 0, 0), glm::vec3(0, 0, -1)), false, -10.0f},
        {Ray(glm::vec3(0, 0, 0), glm::vec3(1, 0, 0)), false, 0.0f},
        {Ray(glm::vec3(0, 0, 10), glm::vec3(0, 0, 1)), false, 0.0f},
    };
    for (const Case& c : cases) {
        float enter = -99.0f;
        EXPECT_EQ(wall.Raycast(c.ray, enter), c.hit) << testing::PrintToString(c.ray.Direction());
        EXPECT_NEAR(enter, c.enter, 1e-4f) << testing::PrintToString(c.ray.Direction());
    }
}

TEST(MathGeometry, BoundsGrowAndCorners) {
    Bounds box(glm::vec3(1, 2, 3), glm::vec3(2, 4, 6));
    EXPECT_EQ(box.extents, glm::vec3(1, 2, 3));
    EXPECT_EQ(box.Min(), glm::vec3(0, 0, 0));
    EXPECT_EQ(box.Max(), glm::vec3(2, 4, 6));

    box.Encapsulate(glm::vec3(-2, 1, 1));
    EXPECT_EQ(box.Min(), glm::vec3(-2, 0, 0));
    EXPECT_EQ(box.Max(), glm::vec3(2, 4, 6));
    box.Encapsulate(Bounds(glm::vec3(0, 10, 0), glm::vec3(2, 2, 2)));
    EXPECT_EQ(box.Min(), glm::vec3(-2, 0, -1));
    EXPECT_EQ(box.Max(), glm::vec3(2, 11, 6));

    box.Expand(2.0f);
    EXPECT_EQ(box.Min(), glm::vec3(-3, -1, -2));
    box.Expand(glm::vec3(0, 0, -2));
    EXPECT_EQ(box.Max(), glm::vec3(3, 12, 6));

    Bounds fromCorners;
    fromCorners.SetMinMax(glm::vec3(-1, 0, 2), glm::vec3(3, 2, 2));
    EXPECT_EQ(fromCorners.center, glm::vec3(1, 1, 2));
    EXPECT_EQ(fromCorners.Size(), glm::vec3(4, 2, 0));
}

TEST(MathGeometry, BoundsContainmentIncludesTheFaces) {
    const Bounds box(glm::vec3(0.0f), glm::vec3(2.0f));
    EXPECT_TRUE(box.Contains(glm::vec3(0.5f, -0.5f, 0)));
    EXPECT_TRUE(box.Contains(glm::vec3(1, 1, 1)));
    EXPECT_FALSE(box.Contains(glm::vec3(1.01f, 0, 0)));
    EXPECT_TRUE(box.Intersects(Bounds(glm::vec3(2, 0, 0), glm::vec3(2.0f))));
    EXPECT_TRUE(box.Intersects(Bounds(glm::vec3(0.0f), glm::vec3(0.1f))));
    EXPECT_FALSE(box.Intersects(Bounds(glm::vec3(2.1f, 0, 0), glm::vec3(2.0f))));
    EXPECT_FALSE(box.Intersects(Bounds(glm::vec3(0, 0, -3), glm::vec3(2.0f))));

    EXPECT_EQ(box.ClosestPoint(glm::vec3(0.5f, 0.2f, -0.3f)), glm::vec3(0.5f, 0.2f, -0.3f));
    EXPECT_EQ(box.ClosestPoint(glm::vec3(5, 0.5f, -4)), glm::vec3(1, 0.5f, -1));
    EXPECT_FLOAT_EQ(box.SqrDistance(glm::vec3(5, 0.5f, -4)), 16.0f + 9.0f);
    EXPECT_FLOAT_EQ(box.SqrDistance(glm::vec3(0.5f)), 0.0f);
}

TEST(MathGeometry, BoundsIntersectRay) {
    const Bounds box(glm::vec3(0.0f), glm::vec3(2.0f));
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {Ray(glm::vec3(0, 0, -5), glm::vec3(0, 0, 1)), true, 4.0f},
        {Ray(glm::vec3(-5, -5, 0), glm::vec3(1, 1, 0)), true, 4.0f * std::sqrt(2.0f)},
        {Ray(glm::vec3(0.5f, 0.9f, -5), glm::vec3(0, 0, 3)), true, 4.0f},
        // Parallel to a pair of faces, inside and outside their slab
        {Ray(glm::vec3(0.9f, 2, 0), glm::vec3(0, -1, 0)), true, 1.0f},
        {Ray(glm::vec3(1.1f, 2, 0), glm::vec3(0, -1, 0)), false, 0.0f},
        {Ray(glm::vec3(0, 0, -5), glm::vec3(0, 0, -1)), false, 0.0f},
        {Ray(glm::vec3(0, 3, -5), glm::vec3(0, 0, 1)), false, 0.0f},
        // From inside: it entered one unit behind the origin
        {Ray(glm::vec3(0, 0, 0), glm::vec3(1, 0, 0)), true, -1.0f},
    };
    for (const Case& c : cases) {
        float distance = -99.0f;
        bool hit = box.IntersectRay(c.ray, distance);
        EXPECT_EQ(hit, c.hit) << testing::PrintToString(c.ray.Origin());
        EXPECT_EQ(box.IntersectRay(c.ray), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << testing::PrintToString(c.ray.Origin());
        }
    }
}

}  // namespace
}  // namespace Engine
