#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimatorController.h"

using namespace Engine;

namespace {

// A controller small enough to break one piece at a time
const char* kController = R"({
  "parameters": [{"name": "moving", "type": "Bool"}, {"name": "shoot", "type": "Trigger"},
                 {"name": "level", "type": "Int", "defaultInt": 2}],
  "clips": [{"name": "Run", "loop": true, "curves": [
      {"path": "Body", "component": "Transform", "property": "localPosition.y", "keys": [[0, 0, 0, 0], [0.5, 1, 0, 0]]},
      {"path": "Body", "component": "GameObject", "property": "active", "keys": [[0, 1]]}]}],
  "layers": [{"defaultState": "Idle", "states": [
      {"name": "Idle", "transitions": [{"to": "Run", "conditions": [{"parameter": "moving", "mode": "If"}]}]},
      {"name": "Run", "clip": "Run", "speed": 1.5,
       "transitions": [{"to": "Idle", "exitTime": 0.9, "duration": 0.1, "fixedDuration": false}]}],
    "anyState": [{"to": "Idle", "canTransitionToSelf": false,
                  "conditions": [{"parameter": "level", "mode": "Greater", "threshold": 3}]}]}]
})";

bool Read(const Json& json, AnimatorController& out, DataReport& report) {
    return ReadRecord(json, out, report, "anim/Test.json");
}

TEST(AnimatorControllerData, ReadsEveryPartWithItsDefaults) {
    AnimatorController c;
    DataReport report;
    ASSERT_TRUE(Read(Json::parse(kController), c, report)) << report.ToString();
    ASSERT_EQ(c.parameters.size(), 3u);
    EXPECT_EQ(c.parameters[2].type, AnimatorParameterType::Int);
    EXPECT_EQ(c.parameters[2].defaultInt, 2);
    ASSERT_EQ(c.layers.size(), 1u);
    const AnimatorLayer& layer = c.layers[0];
    EXPECT_EQ(layer.name, "Base Layer");
    const AnimatorTransition& toRun = layer.states[0].transitions[0];
    EXPECT_FALSE(toRun.HasExitTime());
    EXPECT_FLOAT_EQ(toRun.duration, 0.25f);
    EXPECT_TRUE(toRun.fixedDuration);
    const AnimatorTransition& toIdle = layer.states[1].transitions[0];
    EXPECT_TRUE(toIdle.HasExitTime());
    EXPECT_FLOAT_EQ(toIdle.exitTime, 0.9f);
    EXPECT_FALSE(toIdle.fixedDuration);
    EXPECT_FALSE(layer.anyState[0].canTransitionToSelf);
    EXPECT_FLOAT_EQ(c.FindClip("Run")->Length(), 0.5f);
    EXPECT_EQ(c.FindClip("Walk"), nullptr);
}

// Every broken name is reported at its key, with what would have been valid
TEST(AnimatorControllerData, ReportsBrokenNamesAtTheirKeys) {
    struct Case {
        const char* pointer;  // where to put the bad value
        Json value;
        const char* key;
        const char* message;
    } cases[] = {
        {"/layers/0/states/0/transitions/0/to", "Runn", "layers[0].states[0].transitions[0].to",
         "unknown state \"Runn\" (states: Idle, Run)"},
        {"/layers/0/defaultState", "Walk", "layers[0].defaultState", "unknown state \"Walk\""},
        {"/layers/0/states/1/clip", "Sprint", "layers[0].states[1].clip", "unknown clip \"Sprint\" (clips: Run)"},
        {"/layers/0/anyState/0/conditions/0/parameter", "lvl", "layers[0].anyState[0].conditions[0].parameter",
         "unknown parameter \"lvl\" (parameters: moving, shoot, level)"},
        {"/layers/0/states/0/transitions/0/conditions/0/parameter", "shoot",
         "layers[0].states[0].transitions[0].conditions[0].parameter", ""},  // If on a trigger is fine
        {"/layers/0/anyState/0/conditions/0/mode", "IfNot", "layers[0].anyState[0].conditions[0].mode",
         "\"IfNot\" cannot test the Int parameter \"level\""},
        {"/layers/0/states/0/transitions/0/conditions", Json::array(), "layers[0].states[0].transitions[0]",
         "a transition needs a condition or an exit time"},
        {"/layers/0/states/1/transitions/0/duration", -1.0, "layers[0].states[1].transitions[0].duration",
         "less than nothing"},
        {"/clips/0/curves/0/property", "localScal.y", "clips[0].curves[0].property",
         "\"Transform\" has no animatable \"localScal.y\" (known: localPosition.x"},
        {"/clips/0/curves/1/property", "active.x", "clips[0].curves[1].property", "has no animatable \"active.x\""},
        {"/clips/0/curves/0/component", "Transfrom", "clips[0].curves[0].component",
         "no animatable component \"Transfrom\""},
        {"/clips/0/curves/0/keys", Json::array(), "clips[0].curves[0].keys", "a curve needs at least one key"},
        {"/layers/0/states/1/name", "Idle", "layers[0].states[1].name", "state \"Idle\" is already defined"},
        {"/parameters/1/name", "moving", "parameters[1].name", "parameter \"moving\" is already defined"},
        {"/layers/0/states", Json::array(), "layers[0].states", "a layer needs at least one state"},
        {"/layers", Json::array(), "layers", "a controller needs at least one layer"},
        {"/layers/0/states/0/transitions/0/exitTime", "soon", "layers[0].states[0].transitions[0].exitTime",
         "expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        Json json = Json::parse(kController);
        json[Json::json_pointer(c.pointer)] = c.value;
        AnimatorController controller;
        DataReport report;
        bool ok = Read(json, controller, report);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(ok) << report.ToString();
            continue;
        }
        EXPECT_FALSE(ok);
        const DataIssue* found = nullptr;
        for (const DataIssue& issue : report.Issues())
            if (issue.key == c.key && issue.message.find(c.message) != std::string::npos) found = &issue;
        ASSERT_NE(found, nullptr) << report.ToString();
        EXPECT_EQ(found->file, "anim/Test.json");
    }
}

struct Tint : Component {
    Color color = Color::White;
};

// Modules built on the engine plug their own properties in; data naming them is checked
TEST(AnimatorControllerData, PropertiesOtherModulesRegisterCanBeAnimated) {
    AnimationBindings::ResetForTests();
    Json json = Json::parse(kController);
    json["clips"][0]["curves"][0]["component"] = "Tint";
    json["clips"][0]["curves"][0]["property"] = "color.a";
    AnimatorController controller;
    DataReport before;
    EXPECT_FALSE(Read(json, controller, before));
    EXPECT_NE(before.ToString().find("known: Transform, GameObject"), std::string::npos) << before.ToString();

    AnimationBindings::RegisterColor<Tint>(
        "Tint", "color", [](const Tint& t) { return t.color; }, [](Tint& t, const Color& c) { t.color = c; });
    DataReport after;
    EXPECT_TRUE(Read(json, controller, after)) << after.ToString();
    int channel = -1;
    EXPECT_NE(AnimationBindings::Resolve("Tint", "color.a", channel), nullptr);
    EXPECT_EQ(channel, 3);
    AnimationBindings::ResetForTests();
    EXPECT_FALSE(AnimationBindings::HasComponent("Tint"));
}

}  // namespace
