#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/config/ConfigTypes.h"
#include "engine/assets/Assets.h"
#include "engine/math/Rotation.h"
#include "engine/spline/Spline.h"
#include "flow/cameras/SlowMotionGrade.h"
#include "flow/cameras/ViewReport.h"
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

// What the view report counts as the road in view: some of the path 2 to 30 m ahead on
// screen, the path running on straight past its end
TEST_F(CameraTest, TheRoadIsInViewWhenSomeOfThePathAheadIsOnScreen) {
    PlaceLevel();
    auto* path =
        Engine::GameObject::Create("Path", level->GetGameObject()->GetTransform())->AddComponent<Engine::Spline>();
    path->SetNodes({{.position = {0, 0, 0}}, {.position = {0, 0, 40}}});
    AddPlayerCamera();
    const struct {
        const char* name;
        float z;
        glm::vec3 euler;  // x down, y right
        bool inView;
    } cases[] = {
        {"framed down the road", 5, {10, 0, 0}, true}, {"level", 5, {0, 0, 0}, true},
        {"into the sky", 5, {-40, 0, 0}, false},       {"turned aside", 5, {10, 40, 0}, false},
        {"at the finish", 39.5f, {10, 0, 0}, true},    {"looking back", 5, {10, 180, 0}, false},
        {"at the feet", 5, {80, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera->GetTransform()->SetPosition({0.0f, 1.6f, c.z});
        camera->GetTransform()->SetEulerAngles(c.euler);
        EXPECT_EQ(Game::Components::IsRoadAheadInView(*camera, *path), c.inView);
        Game::Components::ViewSample view = Game::Components::SampleView(*camera, path);
        EXPECT_NEAR(view.pitch, -c.euler.x, 0.01f);
        if (c.euler.y < 90.0f) {
            EXPECT_NEAR(view.yaw, c.euler.y, 0.01f);
        }
    }
}

// The player runs past the spot where an enemy within the sword's reach was cut: the target it
// leaves behind is the closest ahead until the camera draws level with it. With the game's
// own framing the road ahead stays on screen and the look within its bounds in every frame;
// the bare look of the camera (no framing) swings up and aside off the road, which is what
// the framing is for
TEST_F(CameraTest, ALingeringTargetWhereAnEnemyFellNeverTurnsTheRoadOutOfView) {
    Data::Configs::RegisterConfigTypes();
    Engine::DataReport report;
    auto shipped = Engine::Assets::LoadConfig<Data::Configs::EgoCameraConfig>("config/EgoCameraConfig", report);
    auto shippedLook =
        Engine::Assets::LoadConfig<Data::Configs::SmoothLookAtConfig>("config/SmoothLookAtConfig", report);
    ASSERT_TRUE(shipped && shippedLook) << report.ToString();
    Data::Configs::EgoCameraConfig bare = *shipped;
    bare.framingPitch = 0.0f;
    bare.lookPitchMin = -90.0f;
    bare.lookPitchMax = 90.0f;
    bare.lookYawMax = 180.0f;

    for (bool framed : {true, false}) {
        SCOPED_TRACE(framed ? "framed" : "bare");
        TearDown();
        SetUp();
        egoConfig = framed ? *shipped : bare;
        lookConfig = *shippedLook;
        PlaceLevel();
        auto* path =
            Engine::GameObject::Create("Path", level->GetGameObject()->GetTransform())->AddComponent<Engine::Spline>();
        path->SetNodes({{.position = {0, 0, 0}}, {.position = {0, 0, 80}}});
        Engine::GameObject* runner = Engine::GameObject::Create("Player");
        AddPlayerCamera({0, 1.6f, 0});
        camera->GetTransform()->SetParent(runner->GetTransform(), true);
        // Where a walker's camera target stood when the blade cut it, 1.3 m above its feet
        Engine::GameObject* fallen =
            Engine::GameObject::Create("TempCameraTarget", level->GetGameObject()->GetTransform());
        fallen->GetTransform()->SetPosition({0.9f, 1.3f, 3.0f});
        fallen->AddComponent<Game::Levels::CameraTarget>()->SetMaxRange(16.0f);
        StartRun();

        int framesOffTheRoad = 0, framesOutOfBounds = 0;
        for (int frame = 0; frame < FramesFor(1.2f); ++frame) {
            runner->GetTransform()->SetPosition({0.0f, 0.0f, 6.0f * kFrame * float(frame)});
            RunFrames(1);
            Game::Components::ViewSample view = Game::Components::SampleView(*camera, path);
            framesOffTheRoad += view.roadInView ? 0 : 1;
            framesOutOfBounds += view.WithinBounds() ? 0 : 1;
        }
        if (framed) {
            EXPECT_EQ(framesOffTheRoad, 0);
            EXPECT_EQ(framesOutOfBounds, 0);
        } else {
            EXPECT_GT(framesOffTheRoad, 0);
        }
    }
}

TEST_F(CameraTest, TheFramingTiltsTheLookAndHoldsItWithinItsBounds) {
    egoConfig.framingPitch = -10.0f;
    egoConfig.lookPitchMin = -20.0f;
    egoConfig.lookPitchMax = -2.0f;
    egoConfig.lookYawMax = 12.0f;
    const glm::vec3 heading = glm::normalize(glm::vec3(1, 0, 1));  // a path turned 45 degrees right
    struct Case {
        const char* name;
        float pitch, yaw;                  // of the look, against the heading
        float expectedPitch, expectedYaw;  // of the framed look
    } cases[] = {
        {"straight ahead", 0, 0, -10, 0},
        {"a little up and right", 5, 6, -5, 6},
        {"steeply up, far aside", 50, 70, -2, 12},
        {"steeply down, to the left", -40, -30, -20, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec3 way = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)) * heading;
        glm::vec3 look = way * std::cos(glm::radians(c.pitch)) + glm::vec3(0, 1, 0) * std::sin(glm::radians(c.pitch));
        glm::vec3 framed = Game::Components::EgoCamera::FrameDirection(look, heading, egoConfig);
        EXPECT_NEAR(glm::length(framed), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::degrees(std::asin(framed.y)), c.expectedPitch, 0.01f);
        glm::vec3 flat = glm::normalize(glm::vec3(framed.x, 0, framed.z));
        float yaw = glm::degrees(std::atan2(glm::cross(heading, flat).y, glm::dot(heading, flat)));
        EXPECT_NEAR(yaw, c.expectedYaw, 0.01f);
    }
}

// Slow motion tints the picture's edges a little: easing in over 0.3 s of real time and out
// again, a frame's step at most, and asking for no pass once it has eased out
TEST_F(CameraTest, SlowMotionGradesThePictureWithoutAFlash) {
    StartRun();
    auto* grade = ego->GetGameObject()->AddComponent<Game::Components::SlowMotionGrade>();
    RunFrames(2);
    EXPECT_EQ(grade->Weight(), 0.0f);
    EXPECT_FALSE(grade->ChangesImage());

    timeScale->StartDefaultSlowMotion(false, 0.0f);  // held at a time scale of 0.2
    float last = 0.0f, largestStep = 0.0f;
    for (int i = 0; i < FramesFor(0.6f); ++i) {
        RunFrames(1);
        largestStep = std::max(largestStep, std::abs(grade->Weight() - last));
        last = grade->Weight();
    }
    EXPECT_FLOAT_EQ(grade->Weight(), 1.0f);
    EXPECT_TRUE(grade->ChangesImage());

    timeScale->StopSlowMotion();  // the held episode plays out over its second
    for (int i = 0; i < FramesFor(2.0f); ++i) {
        RunFrames(1);
        largestStep = std::max(largestStep, std::abs(grade->Weight() - last));
        last = grade->Weight();
    }
    ASSERT_FALSE(timeScale->IsSlowMotionEnabled());
    EXPECT_EQ(grade->Weight(), 0.0f);
    EXPECT_FALSE(grade->ChangesImage());
    EXPECT_LE(largestStep, kFrame / 0.3f + 1e-4f);
}

}  // namespace
}  // namespace CameraTests
