#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Rotation.h"
#include "tests/flow/cameras/CameraFixture.h"

namespace CameraTests {
namespace {

using Game::Levels::LevelState;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

void ExpectDirection(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

glm::vec3 Forward(const Engine::Transform* transform) { return transform->Rotation() * kForward; }

TEST_F(CameraTest, OutsideARunNeitherTheLookNorTheFieldOfViewChanges) {
    PlaceLevel();
    AddTarget({3, 0, 10});
    AddPlayerCamera({0, 0, 0}, {0, 30, 0});
    const glm::quat startRotation = camera->GetTransform()->Rotation();
    // The first frame waits to start; then the run is over both ways
    for (LevelState state : {LevelState::WaitingToStart, LevelState::Win, LevelState::Lost}) {
        SCOPED_TRACE(int(state));
        if (state != LevelState::WaitingToStart) level->ChangeState(state);
        timeScale->StartDefaultSlowMotion(false, 0.0f);
        RunFor(1.0f);
        EXPECT_EQ(level->State(), state);
        EXPECT_EQ(look->TargetDirection(), glm::vec3(0.0f));
        EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
        EXPECT_LT(Engine::Math::Angle(camera->GetTransform()->Rotation(), startRotation), 0.01f);
    }
}

TEST_F(CameraTest, WithNoTargetAheadTheCameraTurnsToWorldForward) {
    PlaceLevel();
    AddTarget({0, 0, -4});  // behind, and the only one
    AddPlayerCamera({0, 2, 0}, {0, 70, 0});
    StartRun();
    RunFrames(1);
    ExpectDirection(look->TargetDirection(), kForward);
    RunFor(2.0f);
    EXPECT_GT(glm::dot(Forward(camera->GetTransform()), kForward), 0.999f);
}

TEST_F(CameraTest, TheCameraLooksAtTheClosestTargetAheadRaisedByTheTargetHeight) {
    PlaceLevel();
    AddTarget({2, 0, 8});
    AddPlayerCamera();
    StartRun();
    RunFrames(1);
    ExpectDirection(look->TargetDirection(), glm::normalize(glm::vec3(2, 1.5f, 8)));
    // The look follows in LateUpdate, a fraction of the way each frame, keeping up up
    RunFor(2.0f);
    glm::vec3 forward = Forward(camera->GetTransform());
    EXPECT_GT(glm::dot(forward, glm::normalize(glm::vec3(2, 1.5f, 8))), 0.999f);
    glm::vec3 up = camera->GetTransform()->Rotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::dot(glm::cross(forward, up), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
}

struct TargetCase {
    const char* name;
    struct Target {
        glm::vec3 position;
        float maxRange;
        bool enabled;
    };
    std::vector<Target> targets;
    int expected;  // index into targets; -1 for world forward
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class CameraTargetChoiceTest : public CameraTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(CameraTargetChoiceTest, PicksTheTargetTheLevelOffers) {
    const TargetCase& c = GetParam();
    PlaceLevel();
    for (const auto& t : c.targets) AddTarget(t.position, t.maxRange)->SetEnabled(t.enabled);
    AddPlayerCamera();
    StartRun();
    RunFrames(1);
    glm::vec3 expected = kForward;
    if (c.expected >= 0) expected = glm::normalize(c.targets[size_t(c.expected)].position + glm::vec3(0, 1.5f, 0));
    ExpectDirection(look->TargetDirection(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CameraTargetChoiceTest,
    ::testing::Values(TargetCase{"NearestAhead", {{{1, 0, 20}, 0, true}, {{-1, 0, 9}, 0, true}}, 1},
                      TargetCase{"NearerBehindIgnored", {{{0, 0, -2}, 0, true}, {{0, 0, 12}, 0, true}}, 1},
                      TargetCase{"OutOfItsRangeIgnored", {{{0, 0, 9}, 5, true}, {{0, 0, 15}, 20, true}}, 1},
                      TargetCase{"OnlyOutOfRange", {{{0, 0, 9}, 5, true}}, -1},
                      TargetCase{"DisabledIgnored", {{{0, 0, 5}, 0, false}, {{4, 0, 9}, 0, true}}, 1},
                      TargetCase{"ZeroRangeIsUnlimited", {{{0, 0, 900}, 0, true}}, 0}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// Slow motion eases the view to the standing value; once the episode is over it eases back
TEST_F(CameraTest, SlowMotionNarrowsTheViewWithinAboutTheSmoothingTimeAndBack) {
    StartRun();
    timeScale->StartDefaultSlowMotion(false, 0.0f);
    RunFor(0.25f);
    float early = camera->FieldOfView();
    EXPECT_LT(early, 58.0f);
    EXPECT_GT(early, 45.0f);
    RunFor(0.25f);  // one smoothing time: well over half way
    EXPECT_LT(camera->FieldOfView(), 50.0f);
    RunFor(1.0f);  // three smoothing times: there, without overshooting
    EXPECT_NEAR(camera->FieldOfView(), 40.0f, 0.5f);
    EXPECT_GE(camera->FieldOfView(), 40.0f);

    timeScale->StopSlowMotion();  // the held episode plays out over its second
    RunFor(1.0f);
    RunFrames(2);
    ASSERT_FALSE(timeScale->IsSlowMotionEnabled());
    RunFor(1.5f);
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 0.5f);
    EXPECT_LE(camera->FieldOfView(), 60.0f);
}

TEST_F(CameraTest, OnGameTimeTheViewChangesAsSlowlyAsTheGameRuns) {
    egoConfig.shouldUseUnscaledTime = false;
    StartRun();
    timeScale->StartDefaultSlowMotion(false, 0.0f);  // held at a time scale of 0.2
    RunFor(1.5f);
    // 0.3 s of game time: barely more than half a smoothing time
    EXPECT_GT(camera->FieldOfView(), 50.0f);
    EXPECT_LT(camera->FieldOfView(), 58.0f);
    RunFor(6.0f);
    EXPECT_NEAR(camera->FieldOfView(), 40.0f, 0.5f);
}

}  // namespace
}  // namespace CameraTests
