#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/AnimationBindings.h"

namespace Engine {

void AnimatorParameter::Describe(FieldList<AnimatorParameter>& f) {
    f.Field("name", &AnimatorParameter::name).Required();
    f.Field("type", &AnimatorParameter::type).Required();
    f.Field("defaultFloat", &AnimatorParameter::defaultFloat);
    f.Field("defaultInt", &AnimatorParameter::defaultInt);
    f.Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(FieldList<AnimatorCondition>& f) {
    f.Field("parameter", &AnimatorCondition::parameter).Required();
    f.Field("mode", &AnimatorCondition::mode).Required();
    f.Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(FieldList<AnimatorTransition>& f) {
    f.Field("to", &AnimatorTransition::to).Required();
    f.Field("conditions", &AnimatorTransition::conditions);
    f.Field("exitTime", &AnimatorTransition::exitTime);
    f.Field("duration", &AnimatorTransition::duration);
    f.Field("fixedDuration", &AnimatorTransition::fixedDuration);
    f.Field("offset", &AnimatorTransition::offset);
    f.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorState::Describe(FieldList<AnimatorState>& f) {
    f.Field("name", &AnimatorState::name).Required();
    f.Field("clip", &AnimatorState::clip);
    f.Field("speed", &AnimatorState::speed);
    f.Field("transitions", &AnimatorState::transitions);
}

void AnimationClipCurve::Describe(FieldList<AnimationClipCurve>& f) {
    f.Field("path", &AnimationClipCurve::path);
    f.Field("component", &AnimationClipCurve::component).Required();
    f.Field("property", &AnimationClipCurve::property).Required();
    f.Field("keys", &AnimationClipCurve::keys).Required();
}

float AnimationClip::Length() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const AnimationClipCurve& curve : curves)
        if (!curve.keys.keys.empty()) last = std::max(last, curve.keys.keys.back().time);
    return last > 0.0f ? last : 1.0f;
}

void AnimationClip::Describe(FieldList<AnimationClip>& f) {
    f.Field("name", &AnimationClip::name).Required();
    f.Field("loop", &AnimationClip::loop);
    f.Field("length", &AnimationClip::length);
    f.Field("curves", &AnimationClip::curves);
}

void AnimatorLayer::Describe(FieldList<AnimatorLayer>& f) {
    f.Field("name", &AnimatorLayer::name);
    f.Field("defaultState", &AnimatorLayer::defaultState);
    f.Field("states", &AnimatorLayer::states).Required();
    f.Field("anyState", &AnimatorLayer::anyState);
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

void AnimatorController::Describe(FieldList<AnimatorController>& f) {
    f.Field("parameters", &AnimatorController::parameters);
    f.Field("clips", &AnimatorController::clips);
    f.Field("layers", &AnimatorController::layers).Required();
}

namespace {

using Key = ReadContext::KeyScope;

std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& n : names) joined += (joined.empty() ? "" : ", ") + n;
    return joined.empty() ? "none" : joined;
}

template <class T>
std::vector<std::string> NamesOf(const std::vector<T>& items) {
    std::vector<std::string> names;
    for (const T& item : items) names.push_back(item.name);
    return names;
}

// Reports every name used twice; true when there is none
template <class T>
bool CheckUnique(const std::vector<T>& items, std::string_view list, std::string_view what, ReadContext& ctx) {
    bool ok = true;
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (items[i].name == items[k].name) {
                Key listKey(ctx, list), index(ctx, i), name(ctx, "name");
                ctx.Error(std::string(what) + " \"" + items[i].name + "\" is already defined");
                ok = false;
                break;
            }
    return ok;
}

class ControllerChecker {
public:
    ControllerChecker(const AnimatorController& controller, ReadContext& ctx) : m_c(controller), m_ctx(ctx) {}

    bool Check() {
        if (!CheckUnique(m_c.parameters, "parameters", "parameter", m_ctx)) m_ok = false;
        if (!CheckUnique(m_c.clips, "clips", "clip", m_ctx)) m_ok = false;
        if (!CheckUnique(m_c.layers, "layers", "layer", m_ctx)) m_ok = false;
        for (size_t i = 0; i < m_c.clips.size(); ++i) {
            Key list(m_ctx, "clips"), index(m_ctx, i);
            CheckClip(m_c.clips[i]);
        }
        if (m_c.layers.empty()) {
            Key key(m_ctx, "layers");
            Error("a controller needs at least one layer");
        }
        for (size_t i = 0; i < m_c.layers.size(); ++i) {
            Key list(m_ctx, "layers"), index(m_ctx, i);
            CheckLayer(m_c.layers[i]);
        }
        return m_ok;
    }

private:
    void Error(std::string message) {
        m_ctx.Error(std::move(message));
        m_ok = false;
    }

    void CheckClip(const AnimationClip& clip) {
        for (size_t i = 0; i < clip.curves.size(); ++i) {
            Key list(m_ctx, "curves"), index(m_ctx, i);
            const AnimationClipCurve& curve = clip.curves[i];
            int channel = 0;
            if (!AnimationBindings::HasComponent(curve.component)) {
                Key key(m_ctx, "component");
                Error("no animatable component \"" + curve.component +
                      "\" (known: " + Join(AnimationBindings::Components()) + ")");
            } else if (!AnimationBindings::Resolve(curve.component, curve.property, channel)) {
                Key key(m_ctx, "property");
                Error("\"" + curve.component + "\" has no animatable \"" + curve.property +
                      "\" (known: " + Join(AnimationBindings::ChannelPaths(curve.component)) + ")");
            }
            if (curve.keys.keys.empty()) {
                Key key(m_ctx, "keys");
                Error("a curve needs at least one key");
            }
        }
    }

    void CheckLayer(const AnimatorLayer& layer) {
        if (!CheckUnique(layer.states, "states", "state", m_ctx)) m_ok = false;
        if (layer.states.empty()) {
            Key key(m_ctx, "states");
            Error("a layer needs at least one state");
        }
        if (!layer.defaultState.empty() && !HasState(layer, layer.defaultState)) {
            Key key(m_ctx, "defaultState");
            Error(UnknownState(layer, layer.defaultState));
        }
        for (size_t i = 0; i < layer.states.size(); ++i) {
            Key list(m_ctx, "states"), index(m_ctx, i);
            const AnimatorState& state = layer.states[i];
            if (!state.clip.empty() && !m_c.FindClip(state.clip)) {
                Key key(m_ctx, "clip");
                Error("unknown clip \"" + state.clip + "\" (clips: " + Join(NamesOf(m_c.clips)) + ")");
            }
            CheckTransitions(layer, state.transitions, "transitions");
        }
        CheckTransitions(layer, layer.anyState, "anyState");
    }

    void CheckTransitions(const AnimatorLayer& layer, const std::vector<AnimatorTransition>& transitions,
                          std::string_view list) {
        for (size_t i = 0; i < transitions.size(); ++i) {
            Key listKey(m_ctx, list), index(m_ctx, i);
            const AnimatorTransition& t = transitions[i];
            if (!HasState(layer, t.to)) {
                Key key(m_ctx, "to");
                Error(UnknownState(layer, t.to));
            }
            if (t.conditions.empty() && !t.HasExitTime()) Error("a transition needs a condition or an exit time");
            if (t.duration < 0.0f) {
                Key key(m_ctx, "duration");
                Error("a transition cannot last less than nothing");
            }
            for (size_t c = 0; c < t.conditions.size(); ++c) {
                Key conditions(m_ctx, "conditions"), cIndex(m_ctx, c);
                CheckCondition(t.conditions[c]);
            }
        }
    }

    void CheckCondition(const AnimatorCondition& condition) {
        const AnimatorParameter* parameter = nullptr;
        for (const AnimatorParameter& p : m_c.parameters)
            if (p.name == condition.parameter) parameter = &p;
        if (!parameter) {
            Key key(m_ctx, "parameter");
            Error("unknown parameter \"" + condition.parameter + "\" (parameters: " + Join(NamesOf(m_c.parameters)) +
                  ")");
            return;
        }
        using Mode = AnimatorConditionMode;
        using Type = AnimatorParameterType;
        Type type = parameter->type;
        bool fits = false;
        switch (condition.mode) {
            case Mode::If: fits = type == Type::Bool || type == Type::Trigger; break;
            case Mode::IfNot: fits = type == Type::Bool; break;
            case Mode::Greater:
            case Mode::Less: fits = type == Type::Float || type == Type::Int; break;
            case Mode::Equals:
            case Mode::NotEqual: fits = type == Type::Int; break;
        }
        if (!fits) {
            Key key(m_ctx, "mode");
            Error("\"" + std::string(EnumName(condition.mode)) + "\" cannot test the " + std::string(EnumName(type)) +
                  " parameter \"" + parameter->name + "\"");
        }
    }

    static bool HasState(const AnimatorLayer& layer, std::string_view name) {
        return std::any_of(layer.states.begin(), layer.states.end(),
                           [&](const AnimatorState& s) { return s.name == name; });
    }
    static std::string UnknownState(const AnimatorLayer& layer, const std::string& name) {
        return "unknown state \"" + name + "\" (states: " + Join(NamesOf(layer.states)) + ")";
    }

    const AnimatorController& m_c;
    ReadContext& m_ctx;
    bool m_ok = true;
};

}  // namespace

bool FieldCodec<AnimatorController>::Read(const Json& j, AnimatorController& out, ReadContext& ctx) {
    if (!FieldsOf<AnimatorController>().Read(j, out, ctx)) return false;
    return ControllerChecker(out, ctx).Check();
}

bool ValidateAnimatorController(const AnimatorController& controller, DataReport& report, std::string file) {
    ReadContext ctx(report, std::move(file));
    return ControllerChecker(controller, ctx).Check();
}

}  // namespace Engine
