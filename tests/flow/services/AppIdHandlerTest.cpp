/*
 * Runs an AppIdHandler on the simulated frame loop against offline plugins that stay silent,
 * answer or fail, and checks the id it ends with, what it logs and how often it asked. A test
 * gives the handler its plugin through MakeHandler, calls Initialize, then moves time on with
 * RunSeconds and looks at the state between waits. Preferences and the persistent data folder are
 * process-wide, so they are renewed before a test and reset after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "flow/services/AppIdHandler.h"
#include "sdk/OfflineAppIdProvider.h"
#include "tests/common/async/AsyncFixture.h"
#include "tests/support/EngineReset.h"

using Sdk::OfflineAnswer;

namespace {

class AppIdHandlerTest : public AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        folder = TestSupport::FreshScratchFolder("slashway-appid-");
        Engine::Application::SetPersistentDataPath(folder.string());
        Engine::Preferences::ResetForTests();
    }
    void TearDown() override {
        AsyncFixture::TearDown();
        Engine::Preferences::ResetForTests();
        Engine::Application::ResetForTests();
        // Removed last, after the base fixture and both resets, so that none of them runs with the
        // folder already gone.
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    Services::AppIdHandler* MakeHandler(Sdk::IAppIdProvider* provider) {
        auto* handler = Engine::GameObject::Create("AppIdHandler")->AddComponent<Services::AppIdHandler>();
        // Set before the caller runs Initialize, so the first attempt already goes to the test's
        // plugin.
        handler->SetProvider(provider);
        return handler;
    }
    void RunSeconds(double seconds) {
        // Rounds to whole frames at 60 a second: 20.8 s gives 1248 frames and 0.7 s gives 42.
        // Adding 0.5 keeps a product just under a whole number from losing a frame.
        for (int frames = int(seconds * 60.0 + 0.5); frames > 0; --frames) loop->RunFrame();
    }
};

TEST_F(AppIdHandlerTest, APluginThatNeverAnswersEndsAfterThreeTimedOutAttemptsWithoutAnId) {
    Engine::LogCapture log;
    Sdk::OfflineAppIdProvider plugin({OfflineAnswer::Never, 0.0f});
    Services::AppIdHandler* handler = MakeHandler(&plugin);
    handler->Initialize();
    handler->Initialize();  // once only
    // The full course takes 21 s, so at 20.8 s the third attempt is still waiting: three calls
    // made, no result yet.
    RunSeconds(20.8);
    EXPECT_FALSE(handler->IsInitialized());
    EXPECT_EQ(plugin.Calls(), 3);
    RunSeconds(0.7);  // 3 x 5 s + 2 x 3 s, and a frame for each hand-over between the waits
    EXPECT_TRUE(handler->IsInitialized());
    EXPECT_TRUE(handler->AppId().empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Application Id ERROR : [ApplicationIdentity]: Failed to request application identity "
                             "after 3 attempts:\n\n<1> Timeout (5s)\n\n<2> Timeout (5s)\n\n<3> Timeout (5s)\n"));
}

TEST_F(AppIdHandlerTest, AnAnsweringPluginGivesTheIdAndAFailingOneAnEmptyId) {
    Engine::LogCapture log;
    Sdk::OfflineAppIdProvider ready, failing({OfflineAnswer::Fail, 0.0f});
    Services::AppIdHandler* answered = MakeHandler(&ready);
    Services::AppIdHandler* failed = MakeHandler(&failing);
    answered->Initialize();
    failed->Initialize();
    RunSeconds(1.0);
    ASSERT_TRUE(answered->IsInitialized());
    EXPECT_EQ(answered->AppId(), Engine::Preferences::GetString(Sdk::OfflineAppIdProvider::kPreferenceKey));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Application Id : " + answered->AppId()));
    EXPECT_FALSE(failed->IsInitialized()) << "a failed attempt is tried again after 3 s";
    // Failures come back at once, so the attempts fall at about 0, 3 and 6 s, and 7 s in total
    // covers all three.
    RunSeconds(6.0);
    EXPECT_TRUE(failed->IsInitialized());
    EXPECT_TRUE(failed->AppId().empty());
    EXPECT_EQ(failing.Calls(), 3);
}

TEST_F(AppIdHandlerTest, DestroyingTheHandlerCancelsTheRequest) {
    Sdk::OfflineAppIdProvider plugin({OfflineAnswer::Never, 0.0f});
    Services::AppIdHandler* handler = MakeHandler(&plugin);
    handler->Initialize();
    RunSeconds(1.0);
    Engine::Object::Destroy(handler->GetGameObject());
    RunSeconds(1.0);
    EXPECT_EQ(plugin.Calls(), 1) << "no attempt after the handler is gone";
    EXPECT_EQ(Engine::MainThread::PendingCount(), 0u) << "the request has ended";
}

}  // namespace
