#include "engine/anim/AnimationBindings.h"

#include <algorithm>
#include <memory>

#include "engine/core/Transform.h"

namespace Engine {
namespace {

void ReadVec3(const glm::vec3& v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }

void RegisterBuiltIns() {
    const std::vector<std::string> xyz = {"x", "y", "z"};
    AnimationBindings::Register<Transform>(
        "Transform", "localPosition", xyz, [](const Transform& t, float* out) { ReadVec3(t.LocalPosition(), out); },
        [](Transform& t, const float* in) {
            t.SetLocalPosition({in[0], in[1], in[2]});
        });
    // Euler degrees, blended channel by channel, so a clip can turn more than half a circle
    AnimationBindings::Register<Transform>(
        "Transform", "localEulerAngles", xyz,
        [](const Transform& t, float* out) { ReadVec3(t.LocalEulerAngles(), out); },
        [](Transform& t, const float* in) {
            t.SetLocalEulerAngles({in[0], in[1], in[2]});
        });
    AnimationBindings::Register<Transform>(
        "Transform", "localScale", xyz, [](const Transform& t, float* out) { ReadVec3(t.LocalScale(), out); },
        [](Transform& t, const float* in) {
            t.SetLocalScale({in[0], in[1], in[2]});
        });
    AnimationBindings::Register<GameObject>(
        "GameObject", "active", {}, [](const GameObject& go, float* out) { out[0] = go.ActiveSelf() ? 1.0f : 0.0f; },
        [](GameObject& go, const float* in) {
            bool active = in[0] > 0.5f;
            if (go.ActiveSelf() != active) go.SetActive(active);
        },
        true);
}

// Kept by pointer: animators hold on to the entries they bound to
std::vector<std::unique_ptr<AnimatedProperty>>& Entries() {
    static std::vector<std::unique_ptr<AnimatedProperty>> entries;
    static bool initialised = false;
    if (!initialised) {
        initialised = true;
        RegisterBuiltIns();
    }
    return entries;
}

}  // namespace

std::string AnimatedProperty::ChannelPath(int channel) const {
    return channels.empty() ? name : name + "." + channels[size_t(channel)];
}

void AnimationBindings::Add(AnimatedProperty property) {
    auto& entries = Entries();
    for (auto& entry : entries)
        if (entry->component == property.component && entry->name == property.name) {
            *entry = std::move(property);
            return;
        }
    entries.push_back(std::make_unique<AnimatedProperty>(std::move(property)));
}

const AnimatedProperty* AnimationBindings::Find(std::string_view component, std::string_view name) {
    for (const auto& entry : Entries())
        if (entry->component == component && entry->name == name) return entry.get();
    return nullptr;
}

const AnimatedProperty* AnimationBindings::Resolve(std::string_view component, std::string_view path, int& channel) {
    size_t dot = path.rfind('.');
    if (dot != std::string_view::npos) {
        const AnimatedProperty* property = Find(component, path.substr(0, dot));
        if (property) {
            auto it = std::find(property->channels.begin(), property->channels.end(), path.substr(dot + 1));
            if (it != property->channels.end()) {
                channel = int(it - property->channels.begin());
                return property;
            }
        }
    }
    const AnimatedProperty* property = Find(component, path);
    if (property && property->channels.empty()) {
        channel = 0;
        return property;
    }
    return nullptr;
}

bool AnimationBindings::HasComponent(std::string_view component) {
    for (const auto& entry : Entries())
        if (entry->component == component) return true;
    return false;
}

std::vector<std::string> AnimationBindings::ChannelPaths(std::string_view component) {
    std::vector<std::string> paths;
    for (const auto& entry : Entries())
        if (entry->component == component)
            for (int c = 0; c < entry->ChannelCount(); ++c) paths.push_back(entry->ChannelPath(c));
    return paths;
}

std::vector<std::string> AnimationBindings::Components() {
    std::vector<std::string> names;
    for (const auto& entry : Entries())
        if (std::find(names.begin(), names.end(), entry->component) == names.end()) names.push_back(entry->component);
    return names;
}

void AnimationBindings::ResetForTests() {
    auto& entries = Entries();
    entries.clear();
    RegisterBuiltIns();
}

}  // namespace Engine
