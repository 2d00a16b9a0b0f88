#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/MainThread.h"
#include "sdk/OfflineUserConsent.h"
#include "tests/support/EngineReset.h"
#include "ui/managers/UIManager.h"

namespace {

using UI::Managers::UIManager;

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngineState();
        UIManager::ResetForTests();
        loop = std::make_unique<Engine::FrameLoop>();
        manager = Engine::GameObject::Create("UI")->AddComponent<UIManager>();
    }
    void TearDown() override {
        loop.reset();
        TestSupport::ResetEngineState();
        UIManager::ResetForTests();
    }

    std::unique_ptr<Engine::FrameLoop> loop;
    UIManager* manager = nullptr;
};

// The game waits at boot until the player has been through the consent flow
TEST_F(UIManagerTest, InitStartsTheConsentFlowAndThePrivacyStepEndsWithIt) {
    Sdk::OfflineUserConsent consent(Sdk::OfflineBehaviour{Sdk::OfflineAnswer::Slow, 0.5f});
    manager->Init(6, 3, 9, &consent);
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_FALSE(manager->IsPrivacyPolicyDone());
    for (int i = 0; i < 60 && !manager->IsPrivacyPolicyDone(); ++i) loop->RunFrame();
    EXPECT_TRUE(manager->IsPrivacyPolicyDone());
    EXPECT_EQ(manager->PopupWindowCount(), 0);
    EXPECT_FALSE(manager->IsInWeaponSelection());
}

TEST_F(UIManagerTest, AFlowThatNeverEndsHoldsThePrivacyStep) {
    Sdk::OfflineUserConsent consent(Sdk::OfflineBehaviour{Sdk::OfflineAnswer::Never, 0.0f});
    manager->Init(6, 3, 9, &consent);
    for (int i = 0; i < 120; ++i) loop->RunFrame();
    EXPECT_FALSE(manager->IsPrivacyPolicyDone());
}

// Until message box windows exist, a box is answered at once as the back key would, and
// never counts as an open pop-up that would block the start of a run
TEST_F(UIManagerTest, AMessageBoxIsAnsweredWithItsBackKeyResponse) {
    manager->Init(6, 3, 9, nullptr);
    int answers = 0;
    Data::Enums::MessageBoxResponse answer{};
    manager->OpenMessageBox("Quit", "Leave the game?", 0, Data::Enums::MessageBoxResponse::No,
                            [&](Data::Enums::MessageBoxResponse response, Helpers::MessageBoxWindow* box, const std::any&) {
                                ++answers;
                                answer = response;
                                manager->CloseMessageBox(box);
                            });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, Data::Enums::MessageBoxResponse::No);
    EXPECT_EQ(manager->PopupWindowCount(), 0);
}

}  // namespace
