#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {

struct AnimatedProperty;

// Normal: game time; UnscaledTime: real time, so windows still animate while the game is paused
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// A snapshot of one state of a layer, as the queries return it
struct AnimatorStateInfo {
    std::string name;  // empty: no such state (no controller, or no transition running)
    std::string layerName;
    // Integer part: loops played; it goes on past 1 in states that do not loop
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds at speed 1
    float speed = 1.0f;
    bool loop = false;

    // "Idle", or with its layer: "Base Layer.Idle"
    bool IsName(std::string_view stateName) const;
};

// Plays an animator controller on its object: the state machine of each layer moves on once
// a frame (after Update, in LateUpdate), then the clips of its current state (blended with
// the next one while a transition runs) are written to the objects below. Properties that
// some state of a layer animates, and the current state does not, get back the value they
// had when the animator first played.
class Animator final : public Behaviour {
public:
    Animator() = default;

    // Loads the controller asset now; a bad or missing one leaves the animator idle
    void SetController(const AssetRef<AnimatorController>& controller);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }

    // Parameters. An unknown name or a wrong type is reported once per name, then ignored
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    // Stays set until a transition that tests it happens, which consumes it
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state with no transition, cancelling any that runs. Layer -1: the first layer
    // with that state. Without a normalised time, a state already playing keeps its time and
    // another starts from 0; Play(name, layer, 0) always starts from the beginning
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination while a transition runs; an empty name otherwise
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::string_view stateName) const;
    int LayerCount() const;
    // -1 when there is none
    int GetLayerIndex(std::string_view layerName) const;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    // Without it (the default) an animator that is disabled, or whose object is deactivated,
    // starts over from its default states and parameter values when it comes back
    bool KeepStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    // Moves the state machines by `deltaTime` seconds (times Speed()) and writes the clips;
    // the frame does this in LateUpdate
    void Step(float deltaTime);
    // Finds the animated objects again and takes their current values as the rest values
    void Rebind();

    static void Describe(FieldList<Animator>& f);

    // Compiled controller: names resolved to indices once
    struct Graph;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Playback {
        int state = -1;
        float normalizedTime = 0.0f;
        // Entered and not yet checked for exit times: the first check includes its start
        bool fresh = true;
    };
    struct LayerPlayback {
        Playback current;
        Playback next;
        bool inTransition = false;
        float transitionTime = 0.0f;
        float transitionDuration = 0.0f;
    };
    struct ParameterValue {
        float number = 0.0f;  // float parameters
        int integer = 0;
        bool flag = false;  // bools and triggers
    };
    struct Binding {
        Handle<Object> target;
        float rest[4] = {0, 0, 0, 0};
    };

    void ResetPlayback();
    void Bind();
    void AdvanceLayer(int index, float deltaTime);
    // The first transition (any-state ones, or the current state's) whose time and conditions hold
    bool TryTransitions(int layer, bool anyState, float previous, bool fresh);
    void WriteLayer(int index);
    ParameterValue* FindParameter(std::string_view name, AnimatorParameterType type, const char* call);
    const ParameterValue* FindParameter(std::string_view name, AnimatorParameterType type, const char* call) const;
    void WarnOnce(std::string_view name, const std::string& message) const;
    AnimatorStateInfo InfoOf(int layer, const Playback& playback) const;

    AssetRef<AnimatorController> m_controllerRef;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    float m_speed = 1.0f;
    bool m_keepStateOnDisable = false;

    std::shared_ptr<const AnimatorController> m_controller;
    std::shared_ptr<const Graph> m_graph;
    std::vector<LayerPlayback> m_layers;
    std::vector<ParameterValue> m_parameters;
    std::vector<Binding> m_bindings;
    std::vector<float> m_from, m_to;  // per property channel, reused each frame
    bool m_bound = false;
    bool m_disabledSinceEnable = false;
    mutable std::unordered_set<std::string> m_warned;
};

}  // namespace Engine

SW_ENUM_NAMES(Engine::AnimatorUpdateMode, {"Normal", Engine::AnimatorUpdateMode::Normal},
              {"UnscaledTime", Engine::AnimatorUpdateMode::UnscaledTime});
