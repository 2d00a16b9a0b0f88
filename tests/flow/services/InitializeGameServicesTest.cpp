/*
 * Checks that the starter component begins the services on its first frame, passes on their state
 * and logs a failure, and that a second instance removes itself without starting its own services.
 * Tests attach offline services through Make and then step the loop frame by frame. Instance and
 * State are static and outlive a single object, which is why TearDown resets them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "flow/services/InitializeGameServices.h"
#include "sdk/OfflineGameServices.h"
#include "tests/common/async/AsyncFixture.h"

using Helpers::InitializeGameServices;
using Sdk::OfflineAnswer;
using Sdk::ServicesState;

namespace {

class InitializeGameServicesTest : public AsyncFixture {
protected:
    void TearDown() override {
        AsyncFixture::TearDown();
        InitializeGameServices::ResetForTests();
    }
    InitializeGameServices* Make(Sdk::IGameServices* services) {
        auto* starter = Engine::GameObject::Create("GameServices")->AddComponent<InitializeGameServices>();
        // Still in time after AddComponent, because the services are started only when the first
        // frame runs.
        starter->SetServices(services);
        return starter;
    }
};

TEST_F(InitializeGameServicesTest, StartsTheServicesInItsFirstFrameAndReportsTheirState) {
    Engine::LogCapture log;
    Sdk::OfflineGameServices slow({OfflineAnswer::Slow, 1.0f});
    InitializeGameServices* starter = Make(&slow);
    EXPECT_EQ(InitializeGameServices::Instance(), starter);
    EXPECT_EQ(InitializeGameServices::State(), ServicesState::Uninitialized);
    loop->RunFrame();
    EXPECT_EQ(InitializeGameServices::State(), ServicesState::Initializing);
    // The slow answer takes 1 s, about 60 frames, so 70 leave some to spare.
    for (int i = 0; i < 70; ++i) loop->RunFrame();
    EXPECT_EQ(InitializeGameServices::State(), ServicesState::Initialized);

    // Restarts the fixture in mid-test: with the first starter still registered, the next one
    // would count as a second instance and destroy itself.
    InitializeGameServicesTest::TearDown();
    SetUp();
    Sdk::OfflineGameServices failing({OfflineAnswer::Fail, 0.0f});
    Make(&failing);
    for (int i = 0; i < 3; ++i) loop->RunFrame();
    EXPECT_EQ(InitializeGameServices::State(), ServicesState::Uninitialized);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Online services failed to start: online services: initialisation failed"));
}

TEST_F(InitializeGameServicesTest, ASecondInstanceDestroysItselfAndLeavesTheRunningServicesAlone) {
    Engine::LogCapture log;
    // Never answering holds the first services in Initializing, so a disturbance by the second
    // instance would show as a changed state.
    Sdk::OfflineGameServices running({OfflineAnswer::Never, 0.0f});
    InitializeGameServices* first = Make(&running);
    loop->RunFrame();
    ASSERT_EQ(InitializeGameServices::State(), ServicesState::Initializing);

    Sdk::OfflineGameServices other({OfflineAnswer::Ready, 0.0f});
    InitializeGameServices* second = Make(&other);
    // A handle turns false once its object is destroyed, whereas the raw pointer could no longer
    // be used.
    Engine::Handle<Engine::GameObject> secondObject(second->GetGameObject());
    loop->RunFrame();
    EXPECT_FALSE(secondObject) << "destroyed";
    EXPECT_EQ(InitializeGameServices::Instance(), first);
    EXPECT_EQ(other.State(), ServicesState::Uninitialized) << "the second never started its services";
    EXPECT_EQ(InitializeGameServices::State(), ServicesState::Initializing);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "second instance of InitializeGameServices"));
}

}  // namespace
