#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "common/spline/SplinePath.h"
#include "engine/platform/Assert.h"

namespace {

using Orvek::Common::SplinePath;
using Points = std::vector<glm::vec2>;

Points PointsOf(const SplinePath& path) {
    Points points;
    for (int i = 0; i < path.NumPoints(); ++i) points.push_back(path[i]);
    return points;
}

void ExpectPoints(const SplinePath& path, const Points& expected, const char* name) {
    ASSERT_EQ(path.NumPoints(), int(expected.size())) << name;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(glm::distance(path[int(i)], expected[i]), 1e-5f) << name << ", point " << i;
}

// The controls either side of anchor a, and the anchor, on one line, the controls on opposite sides
void ExpectSmoothAt(const SplinePath& path, int a, const char* name) {
    glm::vec2 in = path[path.LoopIndex(a - 1)] - path[a], out = path[path.LoopIndex(a + 1)] - path[a];
    EXPECT_NEAR(in.x * out.y - in.y * out.x, 0.0f, 1e-4f) << name << ", anchor " << a;
    EXPECT_LT(glm::dot(in, out), 0.0f) << name << ", anchor " << a;
}

// Anchors at (-1, 0), (1, 0) and (3, 0), the second segment added by hand
SplinePath TwoSegments() {
    SplinePath path(glm::vec2(0.0f));
    path.AddSegment({3, 0});
    return path;
}

TEST(SplinePathTest, ANewPathIsOneOpenSegmentAroundItsCentre) {
    SplinePath path(glm::vec2(2, 1));
    ExpectPoints(path, {{1, 1}, {1.5f, 1.5f}, {2.5f, 0.5f}, {3, 1}}, "new");
    EXPECT_EQ(path.NumSegments(), 1);
    EXPECT_FALSE(path.IsClosed());
    EXPECT_FALSE(path.AutoSetControlPoints());
    for (int anchor : {0, 3}) path.DeleteSegment(anchor);
    EXPECT_EQ(path.NumPoints(), 4);
}

TEST(SplinePathTest, EditingOperationsByHand) {
    const float r = std::sqrt(0.5f);
    struct Case {
        const char* name;
        std::function<void(SplinePath&)> edit;
        Points expected;
    };
    const Case cases[] = {
        {"add a segment: mirrored control, then halfway to the anchor",
         [](SplinePath& p) {
             p.AddSegment({3, 0});
         },
         {{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}, {1.5f, 0.5f}, {2.25f, 0.25f}, {3, 0}}},
        {"split: the new anchor's controls along the bisector, half of each neighbour's distance",
         [](SplinePath& p) {
             p.SplitSegment({0, 1}, 0);
         },
         {{-1, 0}, {-0.5f, 0.5f}, {-r, 1}, {0, 1}, {r, 1}, {0.5f, -0.5f}, {1, 0}}},
        {"delete an inner anchor",
         [](SplinePath& p) {
             p.AddSegment({3, 0}), p.DeleteSegment(3);
         },
         {{-1, 0}, {-0.5f, 0.5f}, {2.25f, 0.25f}, {3, 0}}},
        {"delete the first anchor",
         [](SplinePath& p) {
             p.AddSegment({3, 0}), p.DeleteSegment(0);
         },
         {{1, 0}, {1.5f, 0.5f}, {2.25f, 0.25f}, {3, 0}}},
        {"delete the last anchor",
         [](SplinePath& p) {
             p.AddSegment({3, 0}), p.DeleteSegment(6);
         },
         {{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}}},
        {"move an anchor: its controls come along",
         [](SplinePath& p) {
             p.MovePoint(3, {1, 2});
         },
         {{-1, 0}, {-0.5f, 0.5f}, {0.5f, 1.5f}, {1, 2}}},
        {"move a control with no partner",
         [](SplinePath& p) {
             p.MovePoint(1, {-1, 1});
         },
         {{-1, 0}, {-1, 1}, {0.5f, -0.5f}, {1, 0}}},
        {"move a control: its partner turns to stay in line, keeping its distance",
         [](SplinePath& p) {
             p.AddSegment({3, 0}), p.MovePoint(2, {1, -1});
         },
         {{-1, 0}, {-0.5f, 0.5f}, {1, -1}, {1, 0}, {1, std::sqrt(0.5f)}, {2.25f, 0.25f}, {3, 0}}},
        {"close: controls mirrored at both ends",
         [](SplinePath& p) { p.SetIsClosed(true); },
         {{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}, {1.5f, 0.5f}, {-1.5f, -0.5f}}},
        {"close and open again",
         [](SplinePath& p) { p.SetIsClosed(true), p.SetIsClosed(false); },
         {{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SplinePath path(glm::vec2(0.0f));
        c.edit(path);
        ExpectPoints(path, c.expected, c.name);
    }
}

TEST(SplinePathTest, DeletingLeavesAtLeastOneSegmentOrTwoWhenClosed) {
    struct Case {
        const char* name;
        bool closed;
        int extraSegments;
        int anchor;
        int pointsAfter;
    };
    const Case cases[] = {
        {"open, one segment", false, 0, 3, 4},
        {"open, two segments", false, 1, 3, 4},
        {"closed, two segments", true, 0, 3, 6},
        {"closed, three segments", true, 1, 3, 6},
        {"closed, three segments, first anchor", true, 1, 0, 6},
    };
    for (const Case& c : cases) {
        SplinePath path(glm::vec2(0.0f));
        for (int i = 0; i < c.extraSegments; ++i) path.AddSegment({3.0f + 2.0f * i, float(i)});
        path.SetIsClosed(c.closed);
        Points before = PointsOf(path);
        path.DeleteSegment(c.anchor);
        EXPECT_EQ(path.NumPoints(), c.pointsAfter) << c.name;
        if (c.closed && c.anchor == 0 && c.pointsAfter < int(before.size())) {
            // Anchor 3 is the new first anchor, and the closing segment leads into it
            EXPECT_EQ(path[0], before[3]) << c.name;
            EXPECT_EQ(path[path.NumPoints() - 1], before[2]) << c.name;
        }
    }
}

TEST(SplinePathTest, AutomaticControlsFollowTheAnchorsAndCannotBeMoved) {
    SplinePath path = TwoSegments();
    path.AddSegment({4, 3});
    path.SetAutoSetControlPoints(true);
    ExpectSmoothAt(path, 3, "switched on");
    ExpectSmoothAt(path, 6, "switched on");
    // The free ends aim at the neighbouring control, so the path leaves them straight
    EXPECT_EQ(path[1], (path[0] + path[2]) * 0.5f);
    EXPECT_EQ(path[8], (path[9] + path[7]) * 0.5f);

    Points before = PointsOf(path);
    path.MovePoint(4, {10, 10});
    EXPECT_EQ(PointsOf(path), before) << "a control point moved";

    path.MovePoint(6, {3, -2});
    ExpectSmoothAt(path, 3, "after moving anchor 6");
    ExpectSmoothAt(path, 6, "after moving anchor 6");
    EXPECT_NE(path[5], before[5]);
    path.AddSegment({6, 0});
    ExpectSmoothAt(path, 9, "after adding");
    path.SplitSegment({0, 1}, 0);
    ExpectSmoothAt(path, 3, "after splitting");

    path.SetIsClosed(true);
    for (int anchor = 0; anchor < path.NumPoints(); anchor += 3) ExpectSmoothAt(path, anchor, "closed");
}

TEST(SplinePathTest, SegmentsAndLoopIndices) {
    SplinePath path = TwoSegments();
    path.SetIsClosed(true);
    EXPECT_EQ(path.NumSegments(), 3);
    auto closing = path.GetPointsInSegment(2);
    EXPECT_EQ(closing[0], path[6]);
    EXPECT_EQ(closing[3], path[0]);
    EXPECT_EQ(path.GetPosition(2, 1.0f), path[0]);
    EXPECT_EQ(path.GetPosition(1, 0.0f), path[3]);
    const std::pair<int, int> loops[] = {{-1, 8}, {-3, 6}, {0, 0}, {9, 0}, {10, 1}};
    for (auto [i, expected] : loops) EXPECT_EQ(path.LoopIndex(i), expected) << i;
}

TEST(SplinePathTest, IndicesOutOfRangeAssertAndChangeNothing) {
    SplinePath path = TwoSegments();
    Points before = PointsOf(path);
    Engine::AssertRecorder asserts;
    path.MovePoint(7, {0, 0});
    path.DeleteSegment(2);
    path.SplitSegment({0, 0}, 2);
    EXPECT_EQ(path.GetPointsInSegment(2)[0], glm::vec2(0.0f));
    EXPECT_EQ(asserts.Count(), 4);
    EXPECT_EQ(PointsOf(path), before);
}

// Where each point lies along the path, in path length from its start: each is matched
// to the nearest of many points along the path, searching onwards from the last match
std::vector<double> DistancesAlong(const SplinePath& path, const std::vector<glm::vec2>& points, double window) {
    std::vector<glm::vec2> dense{path[0]};
    std::vector<double> along{0.0};
    for (int s = 0; s < path.NumSegments(); ++s)
        for (int i = 1; i <= 4000; ++i) {
            dense.push_back(path.GetPosition(s, i / 4000.0f));
            along.push_back(along.back() + glm::distance(dense[dense.size() - 2], dense.back()));
        }
    std::vector<double> result;
    size_t from = 0;
    for (const glm::vec2& point : points) {
        size_t best = from;
        for (size_t i = from; i < dense.size() && along[i] <= along[from] + window; ++i)
            if (glm::distance(dense[i], point) < glm::distance(dense[best], point)) best = i;
        result.push_back(along[best]);
        from = best;
    }
    result.push_back(along.back());
    return result;
}

TEST(SplinePathTest, EvenlySpacedPointsAreSpacingApartAlongThePath) {
    struct Case {
        const char* name;
        std::function<SplinePath()> make;
        float spacing;
        float resolution;
    };
    const Case cases[] = {
        {"one segment", [] { return SplinePath(glm::vec2(0.0f)); }, 0.1f, 1.0f},
        {"two segments, coarse walk", TwoSegments, 0.25f, 0.5f},
        {"automatic controls, fine walk",
         [] {
             SplinePath p = TwoSegments();
             p.AddSegment({5, 4});
             p.SetAutoSetControlPoints(true);
             return p;
         },
         0.3f, 4.0f},
        {"closed, with a sharp turn",
         [] {
             SplinePath p = TwoSegments();
             p.SetIsClosed(true);
             return p;
         },
         0.2f, 1.0f},
    };
    for (const Case& c : cases) {
        SplinePath path = c.make();
        std::vector<glm::vec2> points = path.CalculateEvenlySpacedPoints(c.spacing, c.resolution);
        EXPECT_EQ(points.front(), path[0]) << c.name;
        std::vector<double> along = DistancesAlong(path, points, 3.0 * c.spacing);
        // Every gap is the spacing, give or take the corners the walk cuts; what is left at
        // the end is shorter than one
        for (size_t i = 1; i < points.size(); ++i)
            EXPECT_NEAR(along[i] - along[i - 1], c.spacing, 0.03 * c.spacing) << c.name << ", point " << i;
        EXPECT_LT(along.back() - along[points.size() - 1], 1.03 * c.spacing) << c.name;
    }
}

TEST(SplinePathTest, EvenlySpacedPointsNeedAPositiveSpacing) {
    SplinePath path(glm::vec2(0.0f));
    Engine::AssertRecorder asserts;
    EXPECT_EQ(path.CalculateEvenlySpacedPoints(0.0f).size(), 1u);
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_GT(path.CalculateEvenlySpacedPoints(0.5f, 0.0f).size(), 2u);
}

}  // namespace
