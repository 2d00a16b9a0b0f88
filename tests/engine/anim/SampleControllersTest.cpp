#include <gtest/gtest.h>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/time/Time.h"

using namespace Engine;

namespace {

// The controllers under assets/anim, as the game's windows and characters use them
class SampleControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        RegisterAnimationTypes();
    }
    void TearDown() override {
        Reset();
        Time::SetTimeScale(1.0f);
    }
    static void Reset() {
        World::Reset();
        Time::Reset();
        Assets::ResetForTests();
        TypeRegistry::Reset();
        AnimationBindings::ResetForTests();
    }
};

// The sample window controller: opens, rests in "Idle", closes on its trigger. Windows run
// on unscaled time so they animate while the game is frozen
TEST_F(SampleControllerTest, WindowControllerOpensRestsAndClosesWhileTheGameIsFrozen) {
    FrameLoop loop;  // 1/60 s frames
    Time::SetTimeScale(0.0f);
    GameObject* window = GameObject::Create("LobbyWindow");
    Animator* a = window->AddComponent<Animator>();
    a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    a->SetController(AssetRef<AnimatorController>{"anim/WindowAnimator"});
    ASSERT_TRUE(a->Controller());
    GameObject* frozen = GameObject::Create("FrozenWindow");
    Animator* f = frozen->AddComponent<Animator>();
    f->SetController(AssetRef<AnimatorController>{"anim/WindowAnimator"});

    loop.Run(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_LT(window->GetTransform()->LocalScale().x, 0.2f);
    loop.Run(18);  // 0.3 s: the end of the opening
    loop.Run(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(window->GetTransform()->LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(f->GetCurrentAnimatorStateInfo(0).IsName("Open"));  // game time stood still
    EXPECT_FLOAT_EQ(f->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    a->SetTrigger("close");
    loop.Run(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Close"));
    loop.Run(16);  // 0.25 s: the window has hidden itself
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_GE(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    // Shown again, it opens again from the start
    window->SetActive(true);
    loop.Run(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_LT(window->GetTransform()->LocalScale().x, 0.2f);
}

TEST_F(SampleControllerTest, CharacterControllerFollowsItsParameters) {
    GameObject* enemy = GameObject::Create("Enemy");
    Transform* enemyBody = GameObject::Create("Body", enemy->GetTransform())->GetTransform();
    Animator* a = enemy->AddComponent<Animator>();
    a->SetController(AssetRef<AnimatorController>{"anim/CharacterAnimator"});
    ASSERT_TRUE(a->Controller());
    auto runFor = [&](float seconds) {
        for (int i = 0; i < int(seconds * 100.0f + 0.5f); ++i) a->Step(0.01f);
    };
    runFor(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetBool("moving", true);
    runFor(0.2f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    a->SetTrigger("shooting");
    runFor(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
    EXPECT_LT(enemyBody->LocalPosition().z, 0.0f);
    runFor(0.5f);  // the shot ends; still moving
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    a->SetTrigger("sword_attack");
    runFor(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("SwordAttack"));
    a->SetTrigger("idle");
    runFor(0.2f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle") || a->IsInTransition(0));
    a->SetBool("moving", false);
    runFor(0.3f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a->IsInTransition(0));
}

// The controllers shipped with the game read without a problem
TEST_F(SampleControllerTest, SampleControllersAreValid) {
    for (const char* address : {"anim/WindowAnimator", "anim/CharacterAnimator"}) {
        SCOPED_TRACE(address);
        DataReport report;
        EXPECT_TRUE(Assets::LoadConfig<AnimatorController>(address, report)) << report.ToString();
    }
}

}  // namespace
