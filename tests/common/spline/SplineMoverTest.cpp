#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "common/spline/SplineMover.h"
#include "engine/platform/Assert.h"

namespace {

using Orvek::Common::SplineMover;
using Orvek::Common::SplinePath;

// Anchors 2 apart on the x axis: -1, 1, 3, 5, with straight controls
std::shared_ptr<const SplinePath> Line() {
    auto path = std::make_shared<SplinePath>(glm::vec2(0.0f));
    path->AddSegment({3, 0});
    path->AddSegment({5, 0});
    path->SetAutoSetControlPoints(true);
    return path;
}

struct Position {
    int segment;
    float t;
    friend bool operator==(const Position&, const Position&) = default;
};

Position At(const SplineMover& mover) { return {mover.CurrentSegmentIndex(), mover.CurrentT()}; }

// Updates until the mover stops; the number of updates that moved it
int RunToTarget(SplineMover& mover, float deltaTime, int limit = 1000) {
    int moving = 0;
    for (; moving < limit; ++moving) {
        mover.Update(deltaTime);
        if (!mover.IsMoving()) break;
    }
    return moving;
}

TEST(SplineMoverTest, PositionIndicesNameAnchors) {
    SplineMover mover = SplineMover::Create(2, 4, 1.0f, Line());
    const std::pair<int, Position> cases[] = {{0, {0, 0.0f}}, {1, {0, 1.0f}}, {2, {1, 1.0f}}, {3, {2, 1.0f}}};
    for (auto [index, expected] : cases) {
        Position converted{};
        mover.ConvertToSegmentPosition(index, converted.segment, converted.t);
        EXPECT_EQ(converted, expected) << index;
    }
    EXPECT_EQ(At(mover), (Position{1, 1.0f}));
    EXPECT_EQ(mover.TargetPositionIndex(), 2);
    EXPECT_EQ(mover.GetMaxSegments(), 3);
    const std::pair<int, int> next[] = {{0, 1}, {1, 2}, {2, 2}};  // (current, forward)
    for (auto [current, forward] : next) {
        EXPECT_EQ(mover.GetNextSegmentIndex(current, 1), forward) << current;
        EXPECT_EQ(mover.GetNextSegmentIndex(forward, -1), std::max(forward - 1, 0)) << current;
    }
    EXPECT_EQ(mover.GetNextSegmentIndex(0, -1), 0);
}

TEST(SplineMoverTest, MovesAtItsSpeedAndStopsOnTheTargetAnchor) {
    struct Case {
        const char* name;
        int from, to;
        int updates;  // at 1 unit per second, 0.5 s a step, anchors 2 apart
    };
    const Case cases[] = {
        {"forward to the end", 0, 3, 12},        {"back to the start", 3, 0, 12},
        {"forward to an inner anchor", 0, 2, 9},  // one more to step back over the shared anchor
        {"back to an inner anchor", 3, 1, 8},    {"already there", 2, 2, 0},
    };
    auto path = Line();
    for (const Case& c : cases) {
        SplineMover mover = SplineMover::Create(c.from, 4, 1.0f, path);
        mover.SetTargetPosition(c.to);
        EXPECT_EQ(RunToTarget(mover, 0.5f), c.updates) << c.name;
        Position target{};
        mover.ConvertToSegmentPosition(c.to, target.segment, target.t);
        EXPECT_EQ(At(mover), target) << c.name;
        EXPECT_FALSE(mover.IsMoving()) << c.name;
    }
}

TEST(SplineMoverTest, StepsAreMeasuredAgainstTheSegmentLength) {
    SplineMover mover = SplineMover::Create(0, 4, 1.0f, Line());
    mover.SetTargetPositionIndex(3);
    for (int i = 0; i < 3; ++i) mover.Update(0.5f);
    EXPECT_EQ(At(mover), (Position{0, 0.75f}));
    EXPECT_TRUE(mover.IsMoving());
    mover.Update(0.5f);
    EXPECT_EQ(At(mover), (Position{1, 0.0f})) << "handed on at the shared anchor";
    mover.SetSpeed(4.0f);
    mover.Update(0.25f);
    EXPECT_EQ(At(mover), (Position{1, 0.5f}));
}

TEST(SplineMoverTest, AMoverWithoutSpeedOrRoomStaysPut) {
    SplineMover still = SplineMover::Create(0, 4, 0.0f, Line());
    still.SetTargetPosition(3);
    for (int i = 0; i < 5; ++i) still.Update(0.5f);
    EXPECT_EQ(At(still), (Position{0, 0.0f}));

    // Anchors on top of each other are crossed without a division by zero
    auto stacked = std::make_shared<SplinePath>(glm::vec2(0.0f));
    stacked->AddSegment({1, 0});
    SplineMover mover = SplineMover::Create(1, 3, 1.0f, stacked);
    mover.SetTargetPosition(2);
    EXPECT_EQ(RunToTarget(mover, 0.5f, 10), 2);
    EXPECT_EQ(At(mover), (Position{1, 1.0f}));
    EXPECT_FALSE(std::isnan(mover.CurrentT()));
}

}  // namespace
