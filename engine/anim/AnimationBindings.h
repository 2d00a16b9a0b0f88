#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace Engine {

// A property animation clips can drive: one to four float channels of the animated object
// itself or of one of its components, reached through a getter and a setter
struct AnimatedProperty {
    std::string component;              // "Transform", "GameObject", or a registered component's name
    std::string name;                   // "localScale"
    std::vector<std::string> channels;  // "x", "y", "z"; empty for a single value
    // Held from key to key and never blended (flags such as "active"); a value above 0.5 is on
    bool discrete = false;
    std::function<Object*(GameObject&)> find;
    std::function<void(Object&, float*)> read;
    std::function<void(Object&, const float*)> write;

    int ChannelCount() const { return channels.empty() ? 1 : int(channels.size()); }
    // "localScale.x", or just the name for a single value
    std::string ChannelPath(int channel) const;
};

// The properties clips may name, by component type name and property path. The engine's own
// (Transform localPosition, localEulerAngles and localScale; GameObject active) are always
// there; other modules add theirs at start-up. Curves in data are checked against this list.
class AnimationBindings {
public:
    static constexpr int kMaxChannels = 4;

    // Registers, or replaces, a property of components of type C (or of the GameObject itself)
    template <class C>
    requires std::is_base_of_v<Object, C>
    static void Register(std::string component, std::string name, std::vector<std::string> channels,
                         void (*read)(const C&, float*), void (*write)(C&, const float*), bool discrete = false) {
        AnimatedProperty property;
        property.component = std::move(component);
        property.name = std::move(name);
        property.channels = std::move(channels);
        property.discrete = discrete;
        property.find = [](GameObject& go) -> Object* {
            if constexpr (std::is_same_v<C, GameObject>) return &go;
            else if constexpr (std::is_same_v<C, Transform>) return go.GetTransform();
            else return go.template GetComponent<C>();
        };
        property.read = [read](Object& target, float* out) { read(static_cast<const C&>(target), out); };
        property.write = [write](Object& target, const float* in) { write(static_cast<C&>(target), in); };
        Add(std::move(property));
    }
    template <class C>
    static void RegisterFloat(std::string component, std::string name, float (*get)(const C&), void (*set)(C&, float)) {
        AnimatedProperty property;
        property.component = std::move(component);
        property.name = std::move(name);
        property.find = [](GameObject& go) -> Object* { return go.template GetComponent<C>(); };
        property.read = [get](Object& target, float* out) { out[0] = get(static_cast<const C&>(target)); };
        property.write = [set](Object& target, const float* in) { set(static_cast<C&>(target), in[0]); };
        Add(std::move(property));
    }
    // Channels "r", "g", "b" and "a"
    template <class C>
    static void RegisterColor(std::string component, std::string name, Color (*get)(const C&),
                              void (*set)(C&, const Color&)) {
        AnimatedProperty property;
        property.component = std::move(component);
        property.name = std::move(name);
        property.channels = {"r", "g", "b", "a"};
        property.find = [](GameObject& go) -> Object* { return go.template GetComponent<C>(); };
        property.read = [get](Object& target, float* out) {
            Color c = get(static_cast<const C&>(target));
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        };
        property.write = [set](Object& target, const float* in) {
            set(static_cast<C&>(target), Color(in[0], in[1], in[2], in[3]));
        };
        Add(std::move(property));
    }

    static const AnimatedProperty* Find(std::string_view component, std::string_view name);
    // "localScale.x" (or a single-valued property's name) to the property and its channel;
    // nullptr when no such property is registered
    static const AnimatedProperty* Resolve(std::string_view component, std::string_view path, int& channel);
    static bool HasComponent(std::string_view component);
    // Every channel path of a component ("localPosition.x", ...), for messages
    static std::vector<std::string> ChannelPaths(std::string_view component);
    static std::vector<std::string> Components();

    // Back to the engine's own properties
    static void ResetForTests();

private:
    static void Add(AnimatedProperty property);
};

}  // namespace Engine
