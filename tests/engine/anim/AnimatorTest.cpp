#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "tests/support/ScratchFolder.h"

using namespace Engine;

namespace {

// Idle rests; Run loops a one-second clip that holds Body right and raises it; Shoot pushes
// it back for half a second, then returns to Idle
const char* kCharacter = R"({
  "parameters": [{"name": "moving", "type": "Bool"}, {"name": "shoot", "type": "Trigger"}],
  "clips": [
    {"name": "Rest", "curves": [{"path": "Body", "component": "Transform", "property": "localPosition.x", "keys": [[0, 0]]}]},
    {"name": "Run", "loop": true, "length": 1, "curves": [
      {"path": "Body", "component": "Transform", "property": "localPosition.x", "keys": [[0, 1]]},
      {"path": "Body", "component": "Transform", "property": "localPosition.y", "keys": [[0, 0, 0, 1], [1, 1, 1, 0]]}]},
    {"name": "Shoot", "length": 0.5, "curves": [
      {"path": "Body", "component": "Transform", "property": "localPosition.z", "keys": [[0, -1]]}]}],
  "layers": [{"states": [
      {"name": "Idle", "clip": "Rest", "transitions": [
        {"to": "Run", "duration": 0.2, "conditions": [{"parameter": "moving", "mode": "If"}]}]},
      {"name": "Run", "clip": "Run", "transitions": [
        {"to": "Idle", "duration": 0, "conditions": [{"parameter": "moving", "mode": "IfNot"}]}]},
      {"name": "Shoot", "clip": "Shoot", "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0}]}],
    "anyState": [{"to": "Shoot", "duration": 0, "canTransitionToSelf": false,
                  "conditions": [{"parameter": "shoot", "mode": "If"}]}]}]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        RegisterAnimationTypes();
        hero = GameObject::Create("Hero");
        body = GameObject::Create("Body", hero->GetTransform())->GetTransform();
        body->SetLocalPosition(kRest);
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
    static std::shared_ptr<const AnimatorController> Parse(const Json& json) {
        auto controller = std::make_shared<AnimatorController>();
        DataReport report;
        EXPECT_TRUE(ReadRecord(json, *controller, report, "test.json")) << report.ToString();
        return controller;
    }
    Animator* Animate(const Json& json, GameObject* on = nullptr) {
        Animator* animator = (on ? on : hero)->AddComponent<Animator>();
        animator->SetController(Parse(json));
        return animator;
    }
    static std::string Current(const Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }

    static constexpr glm::vec3 kRest{0.0f, 0.25f, 0.5f};
    GameObject* hero = nullptr;
    Transform* body = nullptr;
};

TEST_F(AnimatorTest, TransitionBlendsTheTwoStatesThenHandsOver) {
    Animator* a = Animate(Json::parse(kCharacter));
    a->Step(0.1f);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "");

    a->SetBool("moving", true);
    a->Step(0.1f);  // the transition begins
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, "Run");
    a->Step(0.1f);  // halfway through its 0.2 s
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    EXPECT_NEAR(body->LocalPosition().x, 0.5f, 1e-5f);
    // Run raises Body to 0.1; Idle does not animate height, so it holds the rest value
    EXPECT_NEAR(body->LocalPosition().y, 0.5f * 0.1f + 0.5f * kRest.y, 1e-5f);
    EXPECT_FLOAT_EQ(body->LocalPosition().z, kRest.z);
    a->Step(0.1f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Run");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    EXPECT_NEAR(body->LocalPosition().y, 0.2f, 1e-5f);

    a->SetBool("moving", false);
    a->Step(0.1f);  // no duration: at once
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_FLOAT_EQ(body->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(body->LocalPosition().y, kRest.y);  // back to its rest value
}

TEST_F(AnimatorTest, TriggerWaitsForATransitionThatUsesItAndIsConsumedByIt) {
    Animator* a = Animate(Json::parse(kCharacter));
    a->Step(0.1f);
    a->SetTrigger("shoot");
    EXPECT_TRUE(a->GetBool("shoot"));
    a->Step(0.1f);
    EXPECT_EQ(Current(a), "Shoot");
    EXPECT_FLOAT_EQ(body->LocalPosition().z, -1.0f);
    EXPECT_FALSE(a->GetBool("shoot"));

    // The any-state transition may not restart Shoot: the trigger waits
    a->SetTrigger("shoot");
    a->Step(0.1f);
    EXPECT_EQ(Current(a), "Shoot");
    EXPECT_TRUE(a->GetBool("shoot"));
    a->Step(0.5f);  // past the exit time
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_FLOAT_EQ(body->LocalPosition().z, kRest.z);
    a->Step(0.1f);  // from Idle it may
    EXPECT_EQ(Current(a), "Shoot");
    EXPECT_FALSE(a->GetBool("shoot"));

    a->SetTrigger("shoot");
    a->ResetTrigger("shoot");
    a->Step(0.5f);
    a->Step(0.1f);
    EXPECT_EQ(Current(a), "Idle");
}

Json ExitTimeController(float exitTime, bool loop, bool withCondition) {
    Json c = Json::parse(R"({"parameters": [{"name": "go", "type": "Bool"}],
      "clips": [{"name": "Clip", "length": 1, "curves": [
          {"path": "Body", "component": "Transform", "property": "localPosition.x", "keys": [[0, 0, 0, 1], [1, 1, 1, 0]]}]}],
      "layers": [{"states": [{"name": "Playing", "clip": "Clip", "transitions": [{"to": "Done", "duration": 0}]},
                             {"name": "Done"}]}]})");
    c["clips"][0]["loop"] = loop;
    Json& t = c["layers"][0]["states"][0]["transitions"][0];
    t["exitTime"] = exitTime;
    if (withCondition) t["conditions"] = Json::parse(R"([{"parameter": "go", "mode": "If"}])");
    return c;
}

// Exit times are normalised times; below 1 one comes round every loop
TEST_F(AnimatorTest, ExitTimeIsNormalisedTimeAndRepeatsEachLoopBelowOne) {
    struct Case {
        const char* name;
        float exitTime;
        bool loop;
        int setGoAtStep;  // 0: no condition
        int expectedStep;
    } cases[] = {
        {"at half the clip", 0.5f, true, 0, 4},
        {"condition late: the next loop's half", 0.5f, true, 7, 12},
        {"same without looping: normalised time goes on", 0.5f, false, 7, 12},
        {"after two loops only", 2.0f, true, 0, 16},
        {"at the very start", 0.0f, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Walker");
        GameObject::Create("Body", go->GetTransform());
        Animator* a = Animate(ExitTimeController(c.exitTime, c.loop, c.setGoAtStep > 0), go);
        int doneAt = -1;
        for (int step = 1; step <= 40 && doneAt < 0; ++step) {
            if (step == c.setGoAtStep) a->SetBool("go", true);
            a->Step(0.125f);
            if (Current(a) == "Done") doneAt = step;
        }
        EXPECT_EQ(doneAt, c.expectedStep);
    }
}

TEST_F(AnimatorTest, NumericConditions) {
    struct Case {
        const char* parameter;
        const char* mode;
        float threshold;
        float value;
        bool fires;
    } cases[] = {
        {"level", "Greater", 2, 3, true},       {"level", "Greater", 3, 3, false},    {"level", "Less", 2, 1, true},
        {"level", "Equals", 3, 3, true},        {"level", "Equals", 3, 4, false},     {"level", "NotEqual", 3, 4, true},
        {"speed", "Greater", 0.5f, 0.6f, true}, {"speed", "Less", 0.5f, 0.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter) + " " + c.mode + " " + std::to_string(c.threshold));
        Json json =
            Json::parse(R"({"parameters": [{"name": "level", "type": "Int"}, {"name": "speed", "type": "Float"}],
          "layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "duration": 0}]}, {"name": "B"}]}]})");
        json["layers"][0]["states"][0]["transitions"][0]["conditions"] =
            Json::array({{{"parameter", c.parameter}, {"mode", c.mode}, {"threshold", c.threshold}}});
        Animator* a = Animate(json, GameObject::Create("Gate"));
        if (std::string(c.parameter) == "level") a->SetInteger("level", int(c.value));
        else a->SetFloat("speed", c.value);
        a->Step(0.1f);
        EXPECT_EQ(Current(a), c.fires ? "B" : "A");
    }
}

// Without a fixed duration a transition lasts a fraction of the state it leaves; the state it
// enters starts at its offset
TEST_F(AnimatorTest, NormalisedDurationAndOffset) {
    Json json = Json::parse(R"({"parameters": [{"name": "go", "type": "Trigger"}],
      "clips": [{"name": "Long", "length": 2, "curves": [
          {"path": "Body", "component": "Transform", "property": "localScale.x", "keys": [[0, 1]]}]}],
      "layers": [{"states": [{"name": "Long", "clip": "Long", "transitions": [{"to": "Next", "duration": 0.5,
                     "fixedDuration": false, "offset": 0.25, "conditions": [{"parameter": "go", "mode": "If"}]}]},
                             {"name": "Next"}]}]})");
    Animator* a = Animate(json);
    a->SetTrigger("go");
    a->Step(0.1f);
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    a->Step(0.875f);
    EXPECT_TRUE(a->IsInTransition(0));
    a->Step(0.125f);  // one second: half the two-second state
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(a), "Next");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-5f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateFromItsStartOrKeepsItsTime) {
    Animator* a = Animate(Json::parse(kCharacter));
    a->SetBool("moving", true);  // or Run would leave for Idle at once
    a->Play("Run", 0, 0.0f);
    EXPECT_EQ(Current(a), "Run");
    a->Step(0.25f);
    a->Play("Run");  // already playing: keeps its time
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    a->Play("Run", -1, 0.0f);  // from its start
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    a->Step(0.5f);
    EXPECT_NEAR(body->LocalPosition().y, 0.5f, 1e-5f);

    // Play cancels a running transition
    a->Play("Idle", 0, 0.0f);
    a->Step(0.1f);
    ASSERT_TRUE(a->IsInTransition(0));
    a->Play("Shoot", 0, 0.5f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    LogCapture capture;
    a->Play("Fly");
    a->Play("Fly");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(Current(a), "Shoot");
}

TEST_F(AnimatorTest, StateInfoQueries) {
    Animator* a = Animate(Json::parse(kCharacter));
    a->SetBool("moving", true);
    a->Play("Run", 0, 0.0f);
    a->Step(1.5f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_TRUE(info.IsName("Base Layer.Run"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FALSE(info.IsName("Base Layer"));
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-5f);  // loops counted
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_EQ(a->LayerCount(), 1);
    EXPECT_EQ(a->GetLayerIndex("Base Layer"), 0);
    EXPECT_TRUE(a->HasState(0, "Shoot"));
    EXPECT_FALSE(a->HasState(0, "Fly"));

    // An animator without a controller answers with empty states
    Animator* idle = GameObject::Create("Prop")->AddComponent<Animator>();
    EXPECT_FALSE(idle->GetCurrentAnimatorStateInfo(0).IsName(""));
    EXPECT_EQ(idle->LayerCount(), 0);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedOnceEach) {
    Animator* a = Animate(Json::parse(kCharacter));
    LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        a->SetBool("runing", true);
        a->SetTrigger("moving");
        a->SetFloat("shoot", 1.0f);
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(capture.Contains("parameter \"runing\" does not exist"));
    EXPECT_TRUE(capture.Contains("SetTrigger: parameter \"moving\" is a Bool, not a Trigger"));
    EXPECT_FALSE(a->GetBool("moving"));
    a->Step(0.1f);
    EXPECT_EQ(Current(a), "Idle");
}

// Flags are stepped, not blended; a curve whose object is missing is skipped with one warning
TEST_F(AnimatorTest, ActiveIsSteppedAndMissingObjectsAreSkipped) {
    GameObject* blocker = GameObject::Create("Blocker", hero->GetTransform());
    Json json = Json::parse(R"({"layers": [{"states": [{"name": "Hide", "clip": "Hide"}]}],
      "clips": [{"name": "Hide", "length": 1, "curves": [
        {"path": "Blocker", "component": "GameObject", "property": "active", "keys": [[0, 1], [0.5, 0]]},
        {"path": "Ghost", "component": "Transform", "property": "localScale.x", "keys": [[0, 2]]},
        {"path": "Body", "component": "Transform", "property": "localScale.x", "keys": [[0, 2]]}]}]})");
    LogCapture capture;
    Animator* a = Animate(json);
    a->Step(0.4f);
    EXPECT_TRUE(blocker->ActiveSelf());
    a->Step(0.1f);
    EXPECT_FALSE(blocker->ActiveSelf());
    a->Step(0.1f);
    EXPECT_FLOAT_EQ(body->LocalScale().x, 2.0f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("no object \"Ghost\""));
}

struct Tint : Component {
    Color color = Color::White;
};

TEST_F(AnimatorTest, PropertiesRegisteredByOtherModulesAreAnimated) {
    AnimationBindings::RegisterColor<Tint>(
        "Tint", "color", [](const Tint& t) { return t.color; }, [](Tint& t, const Color& c) { t.color = c; });
    Tint* tint = hero->AddComponent<Tint>();
    tint->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    Animator* a = Animate(Json::parse(R"({"layers": [{"states": [{"name": "Fade", "clip": "Fade"}]}],
      "clips": [{"name": "Fade", "curves": [
        {"path": "", "component": "Tint", "property": "color.a", "keys": [[0, 1, 0, -1], [1, 0, -1, 0]]}]}]})"));
    a->Step(0.25f);
    EXPECT_EQ(tint->color, Color(0.2f, 0.4f, 0.6f, 0.75f));
}

// Disabled, the animator leaves its objects alone; enabled again it starts over, unless it
// is told to keep its state
TEST_F(AnimatorTest, DisablingStopsItAndEnablingStartsOver) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping its state" : "starting over");
        World::Reset();
        FrameLoop loop;
        hero = GameObject::Create("Hero");
        body = GameObject::Create("Body", hero->GetTransform())->GetTransform();
        Animator* a = Animate(Json::parse(kCharacter));
        a->SetKeepStateOnDisable(keep);
        a->Play("Run", 0, 0.0f);
        a->SetBool("moving", true);
        loop.Run(30);
        a->SetEnabled(false);
        float held = body->LocalPosition().y;
        body->SetLocalPosition(glm::vec3(0.0f, 7.0f, 0.0f));
        loop.Run(10);
        EXPECT_FLOAT_EQ(body->LocalPosition().y, 7.0f);
        EXPECT_NE(held, 7.0f);
        a->SetEnabled(true);
        EXPECT_EQ(Current(a), keep ? "Run" : "Idle");
        EXPECT_EQ(a->GetBool("moving"), keep);
    }
}

// The component as templates name it: its controller is an asset loaded when it wakes
TEST_F(AnimatorTest, TemplatesNameTheComponentAndItsController) {
    namespace fs = std::filesystem;
    fs::path root = TestSupport::FreshScratchFolder("slashway-anim-template-");
    fs::create_directories(root / "anim");
    fs::create_directories(root / "ui");
    std::ofstream(root / "anim" / "Panel.json")
        << R"({"kind": "config", "type": "AnimatorController", "fields": )" << kCharacter << "}";
    std::ofstream(root / "ui" / "Panel.json") << R"({"kind": "template", "root": {"name": "Panel",
        "children": [{"name": "Body"}],
        "components": [{"type": "Animator", "fields": {"controller": "anim/Panel", "updateMode": "UnscaledTime",
                                                       "speed": 2, "keepStateOnDisable": true}}]}})";
    std::ofstream(root / "ui" / "Broken.json") << R"({"kind": "template", "root": {"name": "Broken",
        "components": [{"type": "Animator", "fields": {"controller": "anim/Nowhere", "updateMode": "Realtime"}}]}})";
    Assets::SetRoot(root.string());

    DataReport report;
    auto panel = Assets::LoadTemplate("ui/Panel", report);
    ASSERT_TRUE(panel) << report.ToString();
    GameObject* copy = panel->Instantiate();
    ASSERT_TRUE(copy);
    Animator* a = copy->GetComponent<Animator>();
    ASSERT_TRUE(a && a->Controller());
    EXPECT_EQ(a->UpdateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_FLOAT_EQ(a->Speed(), 2.0f);
    EXPECT_TRUE(a->KeepStateOnDisable());
    a->SetBool("moving", true);
    a->Play("Run", 0, 0.0f);
    a->Step(0.1f);
    EXPECT_NEAR(copy->GetTransform()->Find("Body")->LocalPosition().y, 0.2f, 1e-5f);

    DataReport broken;
    Assets::CheckAll(broken);
    EXPECT_EQ(broken.Issues().size(), 2u) << broken.ToString();
    EXPECT_NE(broken.ToString().find("no asset at \"anim/Nowhere\""), std::string::npos);
    EXPECT_NE(broken.ToString().find("unknown value \"Realtime\""), std::string::npos);
    fs::remove_all(root);
}

}  // namespace
