#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationBindings.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtils.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
constexpr const char* kTag = "ANIMATOR";
}  // namespace

struct Animator::Graph {
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        const AnimatorTransition* source;
    };
    struct Curve {
        int property;
        int channel;
        const AnimationCurve* keys;
    };
    struct Clip {
        float length;
        bool loop;
        std::vector<Curve> curves;
    };
    struct State {
        const AnimatorState* source;
        int clip;  // -1: none
        std::vector<Transition> transitions;
    };
    struct Layer {
        const AnimatorLayer* source;
        int defaultState;
        std::vector<State> states;
        std::vector<Transition> anyState;
        std::vector<int> properties;  // animated by some state of the layer
    };
    struct Property {
        std::string path;
        const AnimatedProperty* binding;
        unsigned channelMask;  // channels some clip animates
    };

    std::shared_ptr<const AnimatorController> source;  // owns every name and curve pointed at
    std::vector<Clip> clips;
    std::vector<Layer> layers;
    std::vector<Property> properties;

    float LengthOf(const State& state) const { return state.clip >= 0 ? clips[size_t(state.clip)].length : 1.0f; }
    bool Loops(const State& state) const { return state.clip >= 0 && clips[size_t(state.clip)].loop; }

    // Expects a controller that passed the checks: every name resolves
    static std::shared_ptr<const Graph> Build(std::shared_ptr<const AnimatorController> controller);

private:
    int PropertyFor(const std::string& path, const AnimatedProperty* binding, int channel);
    Transition Compile(const AnimatorTransition& t, const AnimatorLayer& layer) const;
};

namespace {

int IndexOfState(const AnimatorLayer& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return int(i);
    return -1;
}

// A discrete property holds each key's value until the next key
float EvaluateStepped(const AnimationCurve& curve, float time) {
    float value = curve.keys.front().value;
    for (const Keyframe& key : curve.keys) {
        if (key.time > time) break;
        value = key.value;
    }
    return value;
}

// Whether normalised time went past the exit time on the way from `previous` to `now`.
// Below 1 the exit time comes round once per loop
bool ReachedExitTime(float previous, float now, float exit, bool includeStart) {
    if (now < previous) return false;
    if (exit >= 1.0f) return (includeStart ? previous <= exit : previous < exit) && now >= exit;
    float loop = includeStart ? std::ceil(previous - exit) : std::floor(previous - exit) + 1.0f;
    return exit + std::max(loop, 0.0f) <= now;
}

std::shared_ptr<const Animator::Graph> GraphFor(const std::shared_ptr<const AnimatorController>& controller) {
    // Animators sharing a controller share its compiled form
    static std::vector<std::pair<const AnimatorController*, std::weak_ptr<const Animator::Graph>>> cache;
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [key, graph] : cache)
        if (key == controller.get()) return graph.lock();
    DataReport report;
    if (!ValidateAnimatorController(*controller, report, "(controller made in code)")) {
        report.Log(kTag);
        return nullptr;
    }
    auto graph = Animator::Graph::Build(controller);
    cache.emplace_back(controller.get(), graph);
    return graph;
}

}  // namespace

int Animator::Graph::PropertyFor(const std::string& path, const AnimatedProperty* binding, int channel) {
    for (size_t i = 0; i < properties.size(); ++i)
        if (properties[i].path == path && properties[i].binding == binding) {
            properties[i].channelMask |= 1u << channel;
            return int(i);
        }
    properties.push_back({path, binding, 1u << channel});
    return int(properties.size() - 1);
}

Animator::Graph::Transition Animator::Graph::Compile(const AnimatorTransition& t, const AnimatorLayer& layer) const {
    Transition compiled{IndexOfState(layer, t.to), {}, &t};
    for (const AnimatorCondition& c : t.conditions) {
        int parameter = 0;
        while (source->parameters[size_t(parameter)].name != c.parameter) ++parameter;
        compiled.conditions.push_back({parameter, c.mode, c.threshold});
    }
    return compiled;
}

std::shared_ptr<const Animator::Graph> Animator::Graph::Build(std::shared_ptr<const AnimatorController> controller) {
    auto graph = std::make_shared<Graph>();
    graph->source = controller;
    for (const AnimationClip& clip : controller->clips) {
        Clip compiled{clip.Length(), clip.loop, {}};
        for (const AnimationClipCurve& curve : clip.curves) {
            int channel = 0;
            const AnimatedProperty* binding = AnimationBindings::Resolve(curve.component, curve.property, channel);
            compiled.curves.push_back({graph->PropertyFor(curve.path, binding, channel), channel, &curve.keys});
        }
        graph->clips.push_back(std::move(compiled));
    }
    for (const AnimatorLayer& layer : controller->layers) {
        Layer compiled{&layer, layer.defaultState.empty() ? 0 : IndexOfState(layer, layer.defaultState), {}, {}, {}};
        for (const AnimatorState& state : layer.states) {
            State s{&state, -1, {}};
            for (size_t i = 0; i < controller->clips.size(); ++i)
                if (!state.clip.empty() && controller->clips[i].name == state.clip) s.clip = int(i);
            for (const AnimatorTransition& t : state.transitions) s.transitions.push_back(graph->Compile(t, layer));
            if (s.clip >= 0)
                for (const Curve& curve : graph->clips[size_t(s.clip)].curves)
                    compiled.properties.push_back(curve.property);
            compiled.states.push_back(std::move(s));
        }
        for (const AnimatorTransition& t : layer.anyState) compiled.anyState.push_back(graph->Compile(t, layer));
        std::sort(compiled.properties.begin(), compiled.properties.end());
        compiled.properties.erase(std::unique(compiled.properties.begin(), compiled.properties.end()),
                                  compiled.properties.end());
        graph->layers.push_back(std::move(compiled));
    }
    return graph;
}

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) return false;
    if (stateName == name) return true;
    return stateName.size() == layerName.size() + 1 + name.size() &&
           stateName.substr(0, layerName.size()) == layerName && stateName[layerName.size()] == '.' &&
           stateName.substr(layerName.size() + 1) == name;
}

void Animator::Describe(FieldList<Animator>& f) {
    f.Field("controller", &Animator::m_controllerRef);
    f.Field("updateMode", &Animator::m_updateMode);
    f.Field("speed", &Animator::m_speed);
    f.Field("keepStateOnDisable", &Animator::m_keepStateOnDisable);
}

void Animator::SetController(const AssetRef<AnimatorController>& controller) {
    m_controllerRef = controller;
    SetController(Assets::LoadConfig(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_graph = controller ? GraphFor(controller) : nullptr;
    m_controller = m_graph ? std::move(controller) : nullptr;
    m_bindings.clear();
    m_bound = false;
    ResetPlayback();
}

void Animator::ResetPlayback() {
    m_layers.clear();
    m_parameters.clear();
    if (!m_graph) return;
    for (const Graph::Layer& layer : m_graph->layers) {
        LayerPlayback playback;
        playback.current.state = layer.defaultState;
        m_layers.push_back(playback);
    }
    for (const AnimatorParameter& p : m_controller->parameters)
        m_parameters.push_back({p.defaultFloat, p.defaultInt,
                                p.type != AnimatorParameterType::Trigger && p.defaultBool});
}

void Animator::Awake() {
    if (!m_controller && m_controllerRef.IsSet()) SetController(m_controllerRef);
}

void Animator::OnEnable() {
    if (m_disabledSinceEnable && !m_keepStateOnDisable) ResetPlayback();
    m_disabledSinceEnable = false;
}

void Animator::OnDisable() { m_disabledSinceEnable = true; }

void Animator::LateUpdate() {
    Step(m_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Rebind() {
    m_bound = false;
    if (m_graph) Bind();
}

void Animator::Bind() {
    m_bound = true;
    size_t count = m_graph->properties.size();
    m_bindings.assign(count, Binding{});
    m_from.assign(count * AnimationBindings::kMaxChannels, 0.0f);
    m_to.assign(count * AnimationBindings::kMaxChannels, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        const Graph::Property& property = m_graph->properties[i];
        GameObject* go = GetGameObject();
        if (!property.path.empty()) {
            Transform* found = GetTransform()->Find(property.path);
            go = found ? found->GetGameObject() : nullptr;
        }
        Object* target = go ? property.binding->find(*go) : nullptr;
        if (!target) {
            WarnOnce("bind:" + property.path + ":" + property.binding->component,
                     "no object \"" + property.path + "\" with a " + property.binding->component + " to animate " +
                         property.binding->name);
            continue;
        }
        m_bindings[i].target = target;
        property.binding->read(*target, m_bindings[i].rest);
    }
}

void Animator::Step(float deltaTime) {
    if (!m_graph) return;
    if (!m_bound) Bind();
    deltaTime *= m_speed;
    for (int i = 0; i < int(m_layers.size()); ++i) AdvanceLayer(i, deltaTime);
    for (int i = 0; i < int(m_layers.size()); ++i) WriteLayer(i);
}

void Animator::AdvanceLayer(int index, float deltaTime) {
    LayerPlayback& lp = m_layers[size_t(index)];
    const Graph::Layer& layer = m_graph->layers[size_t(index)];
    auto move = [&](Playback& p) {
        const Graph::State& state = layer.states[size_t(p.state)];
        p.normalizedTime += deltaTime * state.source->speed / m_graph->LengthOf(state);
    };
    float previous = lp.current.normalizedTime;
    move(lp.current);
    if (lp.inTransition) {
        // Interruptions are not taken: a transition always runs to its end
        move(lp.next);
        lp.transitionTime += std::abs(deltaTime);
        if (lp.transitionTime >= lp.transitionDuration) {
            lp.current = lp.next;
            lp.inTransition = false;
        }
        return;
    }
    bool fresh = lp.current.fresh;
    lp.current.fresh = false;
    if (!TryTransitions(index, true, previous, fresh)) TryTransitions(index, false, previous, fresh);
}

bool Animator::TryTransitions(int index, bool anyState, float previous, bool fresh) {
    LayerPlayback& lp = m_layers[size_t(index)];
    const Graph::Layer& layer = m_graph->layers[size_t(index)];
    const Graph::State& current = layer.states[size_t(lp.current.state)];
    const std::vector<Graph::Transition>& transitions = anyState ? layer.anyState : current.transitions;
    for (const Graph::Transition& t : transitions) {
        const AnimatorTransition& data = *t.source;
        if (anyState && !data.canTransitionToSelf && t.to == lp.current.state) continue;
        if (data.HasExitTime() && !ReachedExitTime(previous, lp.current.normalizedTime, data.exitTime, fresh)) continue;
        bool hold = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const Graph::Condition& c) {
            const ParameterValue& v = m_parameters[size_t(c.parameter)];
            bool isInt = m_controller->parameters[size_t(c.parameter)].type == AnimatorParameterType::Int;
            float number = isInt ? float(v.integer) : v.number;
            switch (c.mode) {
                case AnimatorConditionMode::If: return v.flag;
                case AnimatorConditionMode::IfNot: return !v.flag;
                case AnimatorConditionMode::Greater: return number > c.threshold;
                case AnimatorConditionMode::Less: return number < c.threshold;
                case AnimatorConditionMode::Equals: return number == c.threshold;
                case AnimatorConditionMode::NotEqual: return number != c.threshold;
            }
            return false;
        });
        if (!hold) continue;
        // The transition that uses a trigger consumes it
        for (const Graph::Condition& c : t.conditions)
            if (m_controller->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
                m_parameters[size_t(c.parameter)].flag = false;
        float seconds = data.fixedDuration ? data.duration : data.duration * m_graph->LengthOf(current);
        Playback destination{t.to, data.offset, true};
        if (seconds <= 0.0f) {
            lp.current = destination;
            lp.inTransition = false;
        } else {
            lp.next = destination;
            lp.inTransition = true;
            lp.transitionTime = 0.0f;
            lp.transitionDuration = seconds;
        }
        return true;
    }
    return false;
}

void Animator::WriteLayer(int index) {
    const LayerPlayback& lp = m_layers[size_t(index)];
    const Graph::Layer& layer = m_graph->layers[size_t(index)];
    constexpr int kStride = AnimationBindings::kMaxChannels;
    // Start from the rest values (channels no clip animates: as they are now)
    for (int p : layer.properties) {
        Object* target = m_bindings[size_t(p)].target.Get();
        if (!target) continue;
        const Graph::Property& property = m_graph->properties[size_t(p)];
        float* from = &m_from[size_t(p * kStride)];
        property.binding->read(*target, from);
        for (int c = 0; c < property.binding->ChannelCount(); ++c)
            if (property.channelMask & (1u << c)) from[c] = m_bindings[size_t(p)].rest[c];
        std::copy(from, from + kStride, &m_to[size_t(p * kStride)]);
    }
    auto apply = [&](const Playback& playback, std::vector<float>& out) {
        const Graph::State& state = layer.states[size_t(playback.state)];
        if (state.clip < 0) return;
        const Graph::Clip& clip = m_graph->clips[size_t(state.clip)];
        float t = clip.loop ? Math::Repeat(playback.normalizedTime, 1.0f) : Math::Clamp01(playback.normalizedTime);
        float time = t * clip.length;
        for (const Graph::Curve& curve : clip.curves) {
            bool discrete = m_graph->properties[size_t(curve.property)].binding->discrete;
            out[size_t(curve.property * kStride + curve.channel)] =
                discrete ? EvaluateStepped(*curve.keys, time) : curve.keys->Evaluate(time);
        }
    };
    apply(lp.current, m_from);
    float weight = 0.0f;
    if (lp.inTransition) {
        apply(lp.next, m_to);
        weight = Math::Clamp01(lp.transitionTime / lp.transitionDuration);
    }
    for (int p : layer.properties) {
        Object* target = m_bindings[size_t(p)].target.Get();
        if (!target) continue;
        const AnimatedProperty& binding = *m_graph->properties[size_t(p)].binding;
        float* from = &m_from[size_t(p * kStride)];
        const float* to = &m_to[size_t(p * kStride)];
        if (lp.inTransition)
            for (int c = 0; c < binding.ChannelCount(); ++c)
                from[c] = binding.discrete ? (weight >= 0.5f ? to[c] : from[c]) : from[c] + (to[c] - from[c]) * weight;
        binding.write(*target, from);
    }
}

void Animator::WarnOnce(std::string_view key, const std::string& message) const {
    if (!m_warned.emplace(key).second) return;
    Log::Warning(kTag,
                 "Animator on \"" + (GetGameObject() ? GetGameObject()->Name() : std::string()) + "\": " + message);
}

const Animator::ParameterValue* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                                        const char* call) const {
    if (!m_graph) {
        WarnOnce("", "has no controller");
        return nullptr;
    }
    const auto& parameters = m_controller->parameters;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name != name) continue;
        AnimatorParameterType actual = parameters[i].type;
        bool boolish = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
        if (actual == type || boolish) return &m_parameters[i];
        WarnOnce(name, std::string(call) + ": parameter \"" + std::string(name) + "\" is a " +
                           std::string(EnumName(actual)) + ", not a " + std::string(EnumName(type)));
        return nullptr;
    }
    WarnOnce(name, "parameter \"" + std::string(name) + "\" does not exist");
    return nullptr;
}

Animator::ParameterValue* Animator::FindParameter(std::string_view name, AnimatorParameterType type, const char* call) {
    return const_cast<ParameterValue*>(std::as_const(*this).FindParameter(name, type, call));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* p = FindParameter(name, AnimatorParameterType::Bool, "SetBool")) p->flag = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* p = FindParameter(name, AnimatorParameterType::Float, "SetFloat")) p->number = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* p = FindParameter(name, AnimatorParameterType::Int, "SetInteger")) p->integer = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* p = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger")) p->flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* p = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->flag = false;
}
bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* p = FindParameter(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->flag;
}
float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* p = FindParameter(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->number : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* p = FindParameter(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->integer : 0;
}
bool Animator::HasParameter(std::string_view name) const {
    if (!m_controller) return false;
    return std::any_of(m_controller->parameters.begin(), m_controller->parameters.end(),
                       [&](const AnimatorParameter& p) { return p.name == name; });
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!m_graph) {
        WarnOnce("", "has no controller");
        return;
    }
    for (int i = 0; i < LayerCount(); ++i) {
        if (layer >= 0 && i != layer) continue;
        int state = IndexOfState(*m_graph->layers[size_t(i)].source, stateName);
        if (state < 0) continue;
        LayerPlayback& lp = m_layers[size_t(i)];
        bool keepTime = std::isinf(normalizedTime) && normalizedTime < 0.0f && lp.current.state == state;
        float time = keepTime ? lp.current.normalizedTime : (std::isinf(normalizedTime) ? 0.0f : normalizedTime);
        lp.current = {state, time, true};
        lp.inTransition = false;
        return;
    }
    WarnOnce("play:" + std::string(stateName), "Play: state \"" + std::string(stateName) + "\" could not be found");
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playback& playback) const {
    const Graph::Layer& l = m_graph->layers[size_t(layer)];
    const Graph::State& state = l.states[size_t(playback.state)];
    AnimatorStateInfo info;
    info.name = state.source->name;
    info.layerName = l.source->name;
    info.normalizedTime = playback.normalizedTime;
    info.length = m_graph->LengthOf(state);
    info.speed = state.source->speed;
    info.loop = m_graph->Loops(state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!m_graph) return {};
    SW_ASSERT(layer >= 0 && layer < LayerCount(), "no such animator layer");
    if (layer < 0 || layer >= LayerCount()) return {};
    return InfoOf(layer, m_layers[size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!m_graph) return {};
    SW_ASSERT(layer >= 0 && layer < LayerCount(), "no such animator layer");
    if (layer < 0 || layer >= LayerCount() || !m_layers[size_t(layer)].inTransition) return {};
    return InfoOf(layer, m_layers[size_t(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return m_graph && layer >= 0 && layer < LayerCount() && m_layers[size_t(layer)].inTransition;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return m_graph && layer >= 0 && layer < LayerCount() &&
           IndexOfState(*m_graph->layers[size_t(layer)].source, stateName) >= 0;
}

int Animator::LayerCount() const { return m_graph ? int(m_graph->layers.size()) : 0; }

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < LayerCount(); ++i)
        if (m_graph->layers[size_t(i)].source->name == layerName) return i;
    return -1;
}

}  // namespace Engine
