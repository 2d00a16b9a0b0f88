// Filling cut faces: the triangles must cover the polygon exactly (area), turn the right
// way, and use each boundary edge exactly once (so the face closes the piece)

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/platform/Rng.h"
#include "engine/slicer/PolygonTriangulator.h"

using Engine::PolygonTriangulator;

namespace {

struct Polygon {
    std::vector<glm::dvec2> points;
    std::vector<uint32_t> loops;
    std::vector<uint32_t> loopEnds;

    // Adds a loop of new points
    void AddLoop(const std::vector<glm::dvec2>& loop) {
        for (const glm::dvec2& p : loop) {
            loops.push_back(uint32_t(points.size()));
            points.push_back(p);
        }
        loopEnds.push_back(uint32_t(loops.size()));
    }
};

double SignedArea(const std::vector<glm::dvec2>& loop) {
    double area = 0.0;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        area += loop[j].x * loop[i].y - loop[i].x * loop[j].y;
    return area * 0.5;
}

std::vector<glm::dvec2> Circle(glm::dvec2 centre, double radius, int count, bool clockwise = false) {
    std::vector<glm::dvec2> loop;
    for (int i = 0; i < count; ++i) {
        double a = 2.0 * M_PI * i / count * (clockwise ? -1.0 : 1.0);
        loop.push_back(centre + radius * glm::dvec2(std::cos(a), std::sin(a)));
    }
    return loop;
}

std::vector<glm::dvec2> Square(glm::dvec2 centre, double half, bool clockwise = false, int perSide = 1) {
    std::vector<glm::dvec2> loop;
    const glm::dvec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < perSide; ++k) {
            double t = double(k) / perSide;
            loop.push_back(centre + half * (corners[c] + (corners[(c + 1) % 4] - corners[c]) * t));
        }
    if (clockwise) std::reverse(loop.begin(), loop.end());
    return loop;
}

// Area covered, triangles turning the wrong way, and boundary edges not used exactly once by
// the triangles (inner edges must come in opposite pairs)
struct Coverage {
    double area = 0.0;
    int backwards = 0;
    int unmatchedEdges = 0;
};

Coverage Cover(const Polygon& polygon, const std::vector<uint32_t>& triangles) {
    Coverage coverage;
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const glm::dvec2 &a = polygon.points[triangles[t]], &b = polygon.points[triangles[t + 1]],
                         &c = polygon.points[triangles[t + 2]];
        double area = 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        coverage.area += area;
        if (area < -1e-12) ++coverage.backwards;
        for (int k = 0; k < 3; ++k) ++edges[{triangles[t + size_t(k)], triangles[t + size_t((k + 1) % 3)]}];
    }
    // Each boundary edge once in the loop's direction: take it away as if a neighbour used it
    // the other way round
    uint32_t begin = 0;
    for (uint32_t end : polygon.loopEnds) {
        for (uint32_t i = begin; i < end; ++i) {
            uint32_t a = polygon.loops[i], b = polygon.loops[i + 1 < end ? i + 1 : begin];
            --edges[{a, b}];
        }
        begin = end;
    }
    for (const auto& [edge, uses] : edges) {
        if (edge.first > edge.second) continue;
        const int reverse = edges.count({edge.second, edge.first}) ? edges.at({edge.second, edge.first}) : 0;
        if (uses != reverse) ++coverage.unmatchedEdges;
    }
    for (const auto& [edge, uses] : edges)
        if (edge.first > edge.second && !edges.count({edge.second, edge.first}) && uses != 0) ++coverage.unmatchedEdges;
    return coverage;
}

Coverage Fill(const Polygon& polygon, PolygonTriangulator::Stats* stats = nullptr) {
    PolygonTriangulator triangulator;
    std::vector<uint32_t> triangles;
    PolygonTriangulator::Stats s = triangulator.Triangulate(polygon.points, polygon.loops, polygon.loopEnds, triangles);
    if (stats) *stats = s;
    return Cover(polygon, triangles);
}

TEST(PolygonTriangulatorTest, OutlinesWithHolesAreCoveredExactly) {
    struct Case {
        std::string name;
        Polygon polygon;
        double area;
        int holes;
    };
    std::vector<Case> cases;
    auto add = [&](std::string name, std::vector<std::vector<glm::dvec2>> loops, int holes) {
        Polygon polygon;
        double area = 0.0;
        for (const auto& loop : loops) {
            polygon.AddLoop(loop);
            area += SignedArea(loop);
        }
        cases.push_back({std::move(name), std::move(polygon), area, holes});
    };
    add("triangle", {{{0, 0}, {1, 0}, {0, 1}}}, 0);
    add("square with points along its sides", {Square({0, 0}, 1.0, false, 5)}, 0);
    add("circle of 200", {Circle({0, 0}, 1.0, 200)}, 0);
    add("comb", {{{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}}, 0);
    add("square with a square hole", {Square({0, 0}, 2.0), Square({0.3, -0.2}, 0.5, true)}, 1);
    add("square with two holes side by side",
        {Square({0, 0}, 3.0), Square({-1.5, 0}, 1.0, true), Circle({1.5, 0.5}, 1.0, 17, true)}, 2);
    add("hole whose corners line up with the outline's points",
        {Square({0, 0}, 2.0, false, 4), Square({0, 0}, 1.0, true, 2)}, 1);
    add("island in a hole in an island",
        {Square({0, 0}, 4.0), Square({0, 0}, 3.0, true), Circle({0, 0}, 2.0, 30), Circle({0, 0}, 1.0, 12, true)}, 2);
    add("two separate outlines", {Circle({-3, 0}, 1.0, 9), Square({3, 0}, 1.0, false, 3)}, 0);
    add("holes in line with the bridge",
        {Square({0, 0}, 4.0), Square({-2, 0}, 0.5, true), Square({0, 0}, 0.5, true), Square({2, 0}, 0.5, true)}, 3);

    for (const Case& c : cases) {
        PolygonTriangulator::Stats stats;
        Coverage coverage = Fill(c.polygon, &stats);
        EXPECT_NEAR(coverage.area, c.area, 1e-9 * std::abs(c.area)) << c.name;
        EXPECT_EQ(coverage.backwards, 0) << c.name;
        EXPECT_EQ(coverage.unmatchedEdges, 0) << c.name;
        EXPECT_EQ(stats.holes, c.holes) << c.name;
        EXPECT_EQ(stats.fallbackClips, 0) << c.name;
    }
}

TEST(PolygonTriangulatorTest, RandomStarShapesWithRandomHoles) {
    Engine::Rng rng(7);
    for (int i = 0; i < 60; ++i) {
        std::vector<glm::dvec2> star;
        const int count = rng.Range(3, 60);
        for (int k = 0; k < count; ++k) {
            const double a = 2.0 * M_PI * k / count;
            const double r = rng.Range(1.0f, 3.0f);
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        Polygon polygon;
        polygon.AddLoop(star);
        double area = SignedArea(star);
        // Small holes well inside the inner radius
        const int holes = rng.Range(0, 3);
        for (int h = 0; h < holes; ++h) {
            const glm::dvec2 centre(h == 0 ? -0.4 : 0.4, h == 2 ? 0.4 : -0.2);
            auto hole = Circle(centre, 0.2, rng.Range(3, 9), true);
            polygon.AddLoop(hole);
            area += SignedArea(hole);
        }
        Coverage coverage = Fill(polygon);
        EXPECT_NEAR(coverage.area, area, 1e-9 * area) << "star " << i;
        EXPECT_EQ(coverage.backwards, 0) << "star " << i;
        EXPECT_EQ(coverage.unmatchedEdges, 0) << "star " << i;
    }
}

TEST(PolygonTriangulatorTest, BadLoopsStillCloseAndFinish) {
    // A lone clockwise loop is filled turning its own way; a loop of points in a line and
    // loops crossing themselves still get every edge used once, and the fill finishes
    Engine::Rng rng(11);
    std::vector<std::pair<std::string, Polygon>> cases;
    Polygon orphan;
    orphan.AddLoop(Square({0, 0}, 1.0, true, 2));
    cases.push_back({"orphan hole", orphan});
    Polygon line;
    line.AddLoop({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1.5, 0}});
    cases.push_back({"points in a line", line});
    Polygon repeated;
    repeated.AddLoop({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}});
    cases.push_back({"repeated points", repeated});
    Polygon bowtie;
    bowtie.AddLoop({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    cases.push_back({"bow tie", bowtie});
    for (int i = 0; i < 20; ++i) {
        Polygon tangle;
        std::vector<glm::dvec2> points;
        for (int k = 0; k < 12; ++k) points.push_back({rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)});
        tangle.AddLoop(points);
        cases.push_back({"random tangle " + std::to_string(i), tangle});
    }
    for (const auto& [name, polygon] : cases) {
        Coverage coverage = Fill(polygon);
        EXPECT_EQ(coverage.unmatchedEdges, 0) << name;
    }
    Coverage coverage = Fill(orphan);
    EXPECT_NEAR(coverage.area, -4.0, 1e-9);
}

}  // namespace
