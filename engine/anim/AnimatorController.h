#pragma once

// Animator controllers as data, under assets/anim/:
//
//     {"kind": "config", "type": "AnimatorController", "fields": {
//        "parameters": [{"name": "moving", "type": "Bool"}, {"name": "shooting", "type": "Trigger"}],
//        "clips": [{"name": "Run", "loop": true, "curves": [
//            {"path": "Body", "component": "Transform", "property": "localPosition.y",
//             "keys": [[0, 0, 0, 0], [0.2, 0.1, 0, 0], [0.4, 0, 0, 0]]}]}],
//        "layers": [{"name": "Base Layer", "defaultState": "Idle",
//            "states": [{"name": "Idle", "transitions": [
//                          {"to": "Run", "duration": 0.1, "conditions": [{"parameter": "moving", "mode": "If"}]}]},
//                       {"name": "Run", "clip": "Run", "speed": 1.2}],
//            "anyState": [{"to": "Shoot", "conditions": [{"parameter": "shooting", "mode": "If"}]}]}]}}
//
// Names between parts (states, clips, parameters, animated properties) are checked when the
// controller is read, and every problem is reported with its key.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    static void Describe(FieldList<AnimatorParameter>& f);
};

// If / IfNot test a bool (If also a trigger); Greater / Less a float or int; Equals / NotEqual an int
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    static void Describe(FieldList<AnimatorCondition>& f);
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Normalised time of the source state at which the transition may happen; below 1 it is
    // checked once per loop, from 1 on only once. Absent (not a number): any time
    float exitTime = std::numeric_limits<float>::quiet_NaN();
    // Seconds, or a fraction of the source state's length without `fixedDuration`
    float duration = 0.25f;
    bool fixedDuration = true;
    // Normalised time the destination starts at
    float offset = 0.0f;
    // Any-state transitions only: whether one may restart the state it leads to
    bool canTransitionToSelf = true;

    bool HasExitTime() const { return !std::isnan(exitTime); }
    static void Describe(FieldList<AnimatorTransition>& f);
};

struct AnimatorState {
    std::string name;
    // A clip of the controller; none: a state that animates nothing for one second
    std::string clip;
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;

    static void Describe(FieldList<AnimatorState>& f);
};

// One animated channel: the object at `path` below the animator's object ("" for that
// object itself, "Body/Arm" further down), a component type and a property channel of it
struct AnimationClipCurve {
    std::string path;
    std::string component;
    std::string property;  // "localScale.x", "active"
    AnimationCurve keys;

    static void Describe(FieldList<AnimationClipCurve>& f);
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    // Seconds; 0: up to the last key of any curve (a clip whose keys are all at 0 lasts a second)
    float length = 0.0f;
    std::vector<AnimationClipCurve> curves;

    float Length() const;
    static void Describe(FieldList<AnimationClip>& f);
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    // Empty: the first state
    std::string defaultState;
    std::vector<AnimatorState> states;
    // Checked before the current state's own, from whatever state the layer is in
    std::vector<AnimatorTransition> anyState;

    static void Describe(FieldList<AnimatorLayer>& f);
};

// Later layers override the properties they animate
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    const AnimationClip* FindClip(std::string_view name) const;
    static void Describe(FieldList<AnimatorController>& f);
};

// Reads the fields, then checks the names between the parts
template <>
struct FieldCodec<AnimatorController> {
    static bool Read(const Json& j, AnimatorController& out, ReadContext& ctx);
};

// The problems of a controller made in code, as the reader would report them
bool ValidateAnimatorController(const AnimatorController& controller, DataReport& report, std::string file = "");

}  // namespace Engine

SW_ENUM_NAMES(Engine::AnimatorParameterType, {"Float", Engine::AnimatorParameterType::Float},
              {"Int", Engine::AnimatorParameterType::Int}, {"Bool", Engine::AnimatorParameterType::Bool},
              {"Trigger", Engine::AnimatorParameterType::Trigger});
SW_ENUM_NAMES(Engine::AnimatorConditionMode, {"If", Engine::AnimatorConditionMode::If},
              {"IfNot", Engine::AnimatorConditionMode::IfNot}, {"Greater", Engine::AnimatorConditionMode::Greater},
              {"Less", Engine::AnimatorConditionMode::Less}, {"Equals", Engine::AnimatorConditionMode::Equals},
              {"NotEqual", Engine::AnimatorConditionMode::NotEqual});
