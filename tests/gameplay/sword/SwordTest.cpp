#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "tests/gameplay/sword/SwordFixture.h"

namespace SwordTests {
namespace {

using Engine::InputInjector;

MATCHER_P(Near2D, expected, "") { return glm::distance(arg, expected) < 0.05f; }

struct PointerStep {
    std::function<void(InputInjector&)> act;
    glm::vec2 expectedDelta;
};

auto PressAt(float x, float y) {
    return [=](InputInjector& in) { in.Press({x, y}); };
}
auto MoveTo(float x, float y) {
    return [=](InputInjector& in) { in.MoveTo({x, y}); };
}
auto Lift() {
    return [](InputInjector& in) { in.Release(); };
}

TEST_F(SwordTest, PointerDeltaIsZeroOffScreenAndOnTheFirstFrameOfATouch) {
    struct Case {
        const char* name;
        std::vector<PointerStep> steps;
    };
    const std::vector<Case> cases = {
        {"a touch moves from its second frame",
         {{PressAt(500, 900), {0, 0}},
          {MoveTo(530, 910), {30, 10}},
          {Lift(), {0, 0}},
          {PressAt(600, 900), {0, 0}},
          {MoveTo(610, 900), {10, 0}}}},
        {"a touch that begins off the screen",
         {{PressAt(-40, 900), {0, 0}},
          {MoveTo(-20, 900), {0, 0}},
          {MoveTo(5, 900), {0, 0}},
          {MoveTo(25, 900), {20, 0}}}},
        {"a swipe that leaves the screen and comes back",
         {{PressAt(1000, 900), {0, 0}},
          {MoveTo(1070, 900), {70, 0}},
          {MoveTo(1080, 900), {0, 0}},
          {MoveTo(1060, 900), {0, 0}},
          {MoveTo(1050, 1919), {-10, 1019}},
          {MoveTo(1050, 1920), {0, 0}}}},
    };
    config.sensitivity = 2.0f;
    MakeSword();
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(i));
            c.steps[i].act(input);
            Frame();
            EXPECT_THAT(sword->MouseDelta(), Near2D(c.steps[i].expectedDelta * 2.0f));
        }
        input.Release();
        Frame();
    }
}

TEST_F(SwordTest, AfterASwipeTheSwordGlidesOnThenReturnsToRest) {
    struct Case {
        bool backToOriginEnabled;
        bool returnsToRest;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.backToOriginEnabled ? "back to origin" : "stays where it glided to");
        TearDown();
        SetUp();
        config.backToOriginEnabled = c.backToOriginEnabled;
        config.backToOriginDelay = 0.1f;
        MakeSword();
        Frame();
        StartGameplay();
        input.Press(Centre());
        Frame();
        for (int i = 1; i <= 3; ++i) {
            input.MoveTo(Centre() + glm::vec2(24.0f * i, 0.0f));
            Frame();
        }
        ASSERT_THAT(OnScreen(sword->near.Get()), Near2D(glm::vec2(72, 0)));

        // The glide: the last swipe delta goes on moving both points for backToOriginDelay
        input.Release();
        for (int i = 1; i <= 5; ++i) {
            Frame();
            EXPECT_THAT(sword->MouseDelta(), Near2D(glm::vec2(24, 0)));
            EXPECT_THAT(OnScreen(sword->near.Get()), Near2D(glm::vec2(72 + 24 * i, 0)));
        }
        Frames(3);
        EXPECT_THAT(sword->MouseDelta(), Near2D(glm::vec2(0, 0)));
        const glm::vec3 glidedTo = sword->GetTransform()->Position();
        ASSERT_GT(glm::distance(sword->GetTransform()->LocalPosition(), restPosition), 0.05f);

        Frames(90);
        const float fromRest = glm::distance(sword->GetTransform()->LocalPosition(), restPosition);
        const float turnFromRest = Engine::Math::Angle(sword->GetTransform()->LocalRotation(), glm::quat(1, 0, 0, 0));
        if (c.returnsToRest) {
            EXPECT_LT(fromRest, 1e-3f);
            EXPECT_LT(turnFromRest, 0.5f);
        } else {
            EXPECT_LT(glm::distance(sword->GetTransform()->Position(), glidedTo), 1e-4f);
        }
    }
}

TEST_F(SwordTest, RepositionOnInputDownPutsBothPointsUnderTheFingerWithinTheirDiscs) {
    config.repositionOnInputDown = true;
    config.backToOriginDelay = 0.5f;
    MakeSword();
    Frame();
    StartGameplay();

    input.Press(Centre() + glm::vec2(100, 50));
    Frame();
    EXPECT_THAT(OnScreen(sword->near.Get()), Near2D(glm::vec2(100, 50)));
    EXPECT_THAT(OnScreen(sword->far.Get()), Near2D(glm::vec2(100, 50)));
    input.MoveTo(Centre() + glm::vec2(130, 50));
    Frame();
    EXPECT_THAT(OnScreen(sword->near.Get()), Near2D(glm::vec2(130, 50)));

    // Touching down again mid-glide: the glide delta of that frame is ignored, and each point
    // stops at its own disc (near 400 px, far 800 px)
    input.Release();
    Frame();
    input.Press(Centre() + glm::vec2(700, -100));
    Frame();
    ASSERT_THAT(sword->MouseDelta(), Near2D(glm::vec2(30, 0)));
    EXPECT_THAT(OnScreen(sword->near.Get()), Near2D(glm::normalize(glm::vec2(700, -100)) * 400.0f));
    EXPECT_THAT(OnScreen(sword->far.Get()), Near2D(glm::vec2(700, -100)));
    EXPECT_LT(glm::distance(sword->GetTransform()->Position(),
                            AtScreen(glm::normalize(glm::vec2(700, -100)) * 400.0f, config.nearPositionZ)),
              1e-3f);
}

TEST_F(SwordTest, TheFirstInputOfTheRunJumpsUnderAFingerAlreadyMoving) {
    config.repositionOnInputDown = true;
    MakeSword();
    Frame();
    input.Press(Centre() + glm::vec2(-200, 0));
    Frames(2);
    input.MoveTo(Centre() + glm::vec2(-180, 0));
    Frame();
    // Waiting for the run: held and moving, yet nothing moves
    EXPECT_TRUE(sword->IsWaitingForFirstInput());
    EXPECT_THAT(sword->GetTransform()->LocalPosition(), testing::Eq(restPosition));

    StartGameplay();
    input.MoveTo(Centre() + glm::vec2(-160, 0));
    Frame();
    EXPECT_FALSE(sword->IsWaitingForFirstInput());
    ASSERT_THAT(sword->MouseDelta(), Near2D(glm::vec2(20, 0)));
    EXPECT_THAT(OnScreen(sword->near.Get()), Near2D(glm::vec2(-160, 0)));
}

TEST_F(SwordTest, OnlyDeltasLongerThanATenthOfAPixelReplaceTheGlideDelta) {
    struct Case {
        float lastStep;
        glm::vec2 glide;
    };
    for (const Case c : {Case{0.0625f, {24, 0}}, Case{0.125f, {0.125f, 0}}}) {
        SCOPED_TRACE(c.lastStep);
        TearDown();
        SetUp();
        config.backToOriginDelay = 0.2f;
        MakeSword();
        Frame();
        StartGameplay();
        input.Press({512, 900});
        Frame();
        input.MoveTo({536, 900});
        Frame();
        input.MoveTo({536 + c.lastStep, 900});
        Frame();
        input.Release();
        Frame();
        EXPECT_EQ(sword->MouseDelta(), c.glide);
    }
}

TEST_F(SwordTest, TheBladeRollsTowardsTheSwipeAndHoldsItsRollAtRest) {
    config.shouldUseLerp = false;
    config.smoothTime = 0.05f;
    config.angleSmoothTime = 0.02f;
    MakeSword();
    Frame();
    StartGameplay();
    input.Press(Centre());
    Frame();
    auto roll = [&] { return Engine::Math::EulerAngles(sword->mesh->Rotation()).z; };
    auto swipe = [&](glm::vec2 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            input.MoveTo(input.Position() + step);
            Frame();
        }
    };

    swipe({0, 10}, 20);
    EXPECT_NEAR(roll(), 90.0f, 2.0f);
    // The finger rests: the near point catches its target and the last heading stays
    Frames(60);
    EXPECT_NEAR(roll(), 90.0f, 2.0f);
    swipe({-10, 0}, 20);
    EXPECT_NEAR(roll(), 180.0f, 2.0f);
    Frames(60);
    EXPECT_NEAR(roll(), 180.0f, 2.0f);
    // The blade rolls about the sword's own aim
    EXPECT_NEAR(glm::dot(sword->mesh->Forward(), sword->GetTransform()->Forward()), 1.0f, 1e-4f);
}

TEST_F(SwordTest, AHiddenBladeShowsAfterEnableDelayOfMovement) {
    struct Case {
        float enableDelay;
        int hiddenFrames;  // moving frames the blade stays hidden; -1: never shows
    };
    for (const Case c : {Case{-1.0f, -1}, Case{0.0f, 0}, Case{0.24f, 14}}) {
        SCOPED_TRACE(c.enableDelay);
        TearDown();
        SetUp();
        config.hideSwordAtStart = true;
        config.hideSwordOnIdle = true;
        config.enableDelay = c.enableDelay;
        MakeSword();
        Frame();
        EXPECT_FALSE(BladeShown());
        StartGameplay();
        input.Press(Centre());
        for (int i = 0; i < 40; ++i) {
            input.MoveTo(input.Position() + glm::vec2(3, 0));
            Frame();
            const bool shouldShow = c.hiddenFrames >= 0 && i >= c.hiddenFrames;
            ASSERT_EQ(BladeShown(), shouldShow) << "moving frame " << i;
        }
    }
}

TEST_F(SwordTest, IdleSwitchesCollidersAndTrailsOffAfterTheirDelays) {
    config.disableCollidersOnIdle = true;
    config.disableTrailRenderersOnIdle = true;
    config.hideSwordOnIdle = true;
    config.disableDelay = 0.2f;
    config.disableTrailDelay = 0.1f;
    MakeSword();
    Frames(30);
    // Before the run: as set up at start, and the idle timers stay stopped
    EXPECT_FALSE(CollidersOn());
    EXPECT_FALSE(trail->Enabled());
    EXPECT_FALSE(BladeShown());

    StartGameplay();
    input.Press(Centre());
    Frame();
    EXPECT_TRUE(CollidersOn());
    EXPECT_TRUE(trail->Enabled());
    EXPECT_TRUE(BladeShown());

    input.Release();
    Frames(3);  // 0.05 s idle
    EXPECT_TRUE(CollidersOn());
    EXPECT_TRUE(trail->Enabled());
    Frames(6);  // 0.15 s
    EXPECT_TRUE(CollidersOn());
    EXPECT_FALSE(trail->Enabled());
    Frames(9);  // 0.3 s
    EXPECT_FALSE(CollidersOn());
    EXPECT_FALSE(BladeShown());

    input.Press(Centre());
    Frame();
    EXPECT_TRUE(CollidersOn());
    EXPECT_TRUE(trail->Enabled());
    EXPECT_TRUE(BladeShown());
}

TEST_F(SwordTest, WithInputDisabledTheSwordIsControlledAndMovesByTheStoredDelta) {
    MakeSword();
    Frame();
    StartGameplay();
    sword->SetInputEnabled(false);
    sword->SetMouseDelta({10, 0});
    Frames(5);
    EXPECT_FALSE(sword->IsWaitingForFirstInput());
    EXPECT_TRUE(CollidersOn());
    EXPECT_THAT(OnScreen(sword->near.Get()), Near2D(glm::vec2(50, 0)));

    // The finger moves, and is ignored
    input.Press(Centre());
    Frame();
    input.MoveTo(Centre() + glm::vec2(0, 200));
    Frame();
    EXPECT_EQ(sword->MouseDelta(), glm::vec2(10, 0));
    EXPECT_THAT(OnScreen(sword->near.Get()), Near2D(glm::vec2(70, 0)));
}

TEST_F(SwordTest, WithoutAWindowManagerAHeldPointerDoesNotSteer) {
    windowManagerExists = false;
    config.backToOriginEnabled = true;
    MakeSword();
    Frame();
    StartGameplay();
    input.Press(Centre());
    Frame();
    input.MoveTo(Centre() + glm::vec2(40, 0));
    Frame();
    // The delta is still measured (the player starts the run with it), but nothing moves
    EXPECT_EQ(sword->MouseDelta(), glm::vec2(40, 0));
    EXPECT_TRUE(sword->IsWaitingForFirstInput());
    EXPECT_EQ(sword->GetTransform()->LocalPosition(), restPosition);
}

// A press the interface takes (one on a button) moves no blade and measures no swipe, so it
// can neither swing the sword nor start the run; the next press that misses the UI does
TEST_F(SwordTest, APressTheInterfaceTookNeitherSteersNorCountsAsASwipe) {
    bool onButton = true;
    int listener = Engine::Input::AddFrameListener([&onButton] {
        if (onButton && Engine::Input::PointerDown()) Engine::Input::TakePressForUi();
    });
    MakeSword();
    Frame();
    StartGameplay();
    input.Press(Centre());
    Frame();
    input.MoveTo(Centre() + glm::vec2(40, 0));
    Frame();
    EXPECT_EQ(sword->MouseDelta(), glm::vec2(0, 0));
    EXPECT_TRUE(sword->IsWaitingForFirstInput());
    input.Release();
    Frame();
    onButton = false;
    input.Press(Centre());
    Frame();
    input.MoveTo(Centre() + glm::vec2(40, 0));
    Frame();
    EXPECT_NE(sword->MouseDelta(), glm::vec2(0, 0));
    EXPECT_FALSE(sword->IsWaitingForFirstInput());
    Engine::Input::RemoveFrameListener(listener);
}

TEST_F(SwordTest, SwingTrackingRecordsTheBladeDisplacementPerPhysicsStep) {
    MakeSword();
    Frame();
    StartGameplay();
    input.Press(Centre());
    Frame();
    float largestStepRight = 0.0f;
    for (int i = 1; i <= 10; ++i) {
        input.MoveTo(Centre() + glm::vec2(20.0f * i, 0.0f));
        Frame();
        largestStepRight = std::max(largestStepRight, handler->LastMoveDirection().x);
    }
    EXPECT_GT(largestStepRight, 0.0f);
    // At rest the last step is no step, and the last position is where the blade is
    Frames(10);
    EXPECT_LT(glm::length(handler->LastMoveDirection()), 1e-6f);
    EXPECT_LT(glm::distance(handler->LastPosition(), handler->GetTransform()->Position()), 1e-6f);
}

}  // namespace
}  // namespace SwordTests
