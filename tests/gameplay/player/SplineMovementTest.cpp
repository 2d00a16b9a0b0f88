#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/spline/Spline.h"
#include "gameplay/player/SplineMovement.h"
#include "tests/support/GameReset.h"

namespace {

using Data::Configs::SplineMovementConfig;
using Data::Enums::UpdateMode;
using Game::Players::SplineMovement;

class SplineMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        loop = std::make_unique<Engine::FrameLoop>();
        Engine::GameObject* pathObject = Engine::GameObject::Create("Path");
        path = pathObject->AddComponent<Engine::Spline>();
        // 20 m straight along +z
        path->SetNodes({{.position = {0, 0, 0}}, {.position = {0, 0, 10}}, {.position = {0, 0, 20}}});
        mover = Engine::GameObject::Create("Mover")->AddComponent<SplineMovement>();
    }
    void TearDown() override {
        loop.reset();
        TestSupport::ResetGameState();
    }

    std::shared_ptr<SplineMovementConfig> Config(bool stopAtEnd, UpdateMode mode = UpdateMode::Frame) {
        auto config = std::make_shared<SplineMovementConfig>();
        config->defaultSpeed = 5.0f;
        config->shouldStopAtEnd = stopAtEnd;
        config->shouldSetRotation = true;
        config->updateMode = mode;
        return config;
    }

    std::unique_ptr<Engine::FrameLoop> loop;
    Engine::Spline* path = nullptr;
    SplineMovement* mover = nullptr;
};

TEST_F(SplineMovementTest, InitStandsOnTheFirstNodeAsAChildOfThePathWithOffsets) {
    auto config = Config(true);
    config->yPositionOffset = 1.5f;
    config->xPositionOffset = 0.5f;  // to the right of a path running along +z
    mover->Init(path, config);
    EXPECT_EQ(mover->GetTransform()->Parent(), path->GetTransform());
    glm::vec3 at = mover->GetTransform()->Position();
    EXPECT_NEAR(at.x, 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, 1.5f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mover->Progress(), 0.0f);
    EXPECT_FALSE(mover->HasReachedEnd());
}

struct EndCase {
    const char* name;
    bool stopAtEnd;
    float start;  // distance projected onto before the step
    float step;   // distance moved by the step
    float expectedDistance;
    bool expectedReachedEnd;
};

class SplineMovementEndTest : public SplineMovementTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SplineMovementEndTest, PassingAnEndStopsOrWraps) {
    const EndCase& c = GetParam();
    mover->Init(path, Config(c.stopAtEnd));
    mover->SetCurrentPositionOnSpline({0.0f, 0.0f, c.start});
    mover->SetSpeed(c.step);
    mover->UpdateTransform(1.0f);
    EXPECT_NEAR(mover->CurrentDistance(), c.expectedDistance, 1e-4f);
    EXPECT_EQ(mover->HasReachedEnd(), c.expectedReachedEnd);
    EXPECT_NEAR(mover->GetTransform()->Position().z, c.expectedDistance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ends, SplineMovementEndTest,
                         ::testing::Values(EndCase{"StopPastTheEnd", true, 19.0f, 2.0f, 19.999f, true},
                                           EndCase{"StopExactlyAtTheEndIsNotPast", true, 19.0f, 1.0f, 20.0f, false},
                                           EndCase{"StopBackPastTheStart", true, 1.0f, -2.0f, 0.0f, false},
                                           EndCase{"WrapPastTheEnd", false, 19.0f, 2.0f, 0.0f, false},
                                           EndCase{"WrapBackPastTheStart", false, 1.0f, -2.0f, 19.999f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineMovementTest, ReachingTheEndIsKeptUntilThePlayerIsPlacedAgain) {
    mover->Init(path, Config(true));
    mover->SetSpeed(25.0f);
    mover->UpdateTransform(1.0f);
    ASSERT_TRUE(mover->HasReachedEnd());
    mover->SetSpeed(-5.0f);
    mover->UpdateTransform(1.0f);
    EXPECT_TRUE(mover->HasReachedEnd());  // moving back does not clear it
    mover->SetCurrentPositionOnSpline({0.0f, 0.0f, 3.0f});
    EXPECT_FALSE(mover->HasReachedEnd());
    EXPECT_NEAR(mover->CurrentDistance(), 3.0f, 1e-3f);
}

// Each mode advances in its own phase by its own time step, and only while enabled
TEST_F(SplineMovementTest, TheUpdateModeChoosesThePhaseAndItsTimeStep) {
    for (UpdateMode mode : {UpdateMode::Frame, UpdateMode::PhysicsStep, UpdateMode::LateFrame}) {
        mover->Init(path, Config(true, mode));
        mover->SetSpeed(3.0f);
        mover->SetEnabled(true);
        for (int i = 0; i < 60; ++i) loop->RunFrame();  // one second of frames and fixed steps
        EXPECT_NEAR(mover->CurrentDistance(), 3.0f, 0.07f) << int(mode);
        mover->SetEnabled(false);
        float stoppedAt = mover->CurrentDistance();
        for (int i = 0; i < 10; ++i) loop->RunFrame();
        EXPECT_EQ(mover->CurrentDistance(), stoppedAt) << int(mode);
    }
}

TEST_F(SplineMovementTest, ProjectionReportsWithoutMoving) {
    auto config = Config(true);
    config->yPositionOffset = 1.0f;
    mover->Init(path, config);
    mover->GetTransform()->SetPosition({3.0f, 0.0f, 7.0f});
    glm::vec3 position;
    glm::quat rotation;
    float distance = 0.0f;
    ASSERT_TRUE(mover->GetProjectOntoSplineResult(*path, position, rotation, distance));
    EXPECT_NEAR(distance, 7.0f, 1e-3f);
    EXPECT_NEAR(position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(position.y, 1.0f, 1e-3f);
    EXPECT_NEAR(mover->GetTransform()->Position().x, 3.0f, 1e-5f);
}

}  // namespace
