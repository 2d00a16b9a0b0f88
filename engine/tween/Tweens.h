#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/Tween.h"

namespace Engine {

// Makes and runs tweens. Every running tween moves in one update per frame, made by a
// behaviour on an object kept across scene loads ("[Tweens]", created with the first tween),
// on scaled time, or on unscaled time for tweens set so.
class Tweens {
public:
    // Any value with + - and * float (float, glm vectors, Color), or a rotation (glm::quat,
    // along the shortest arc). The getter is read once, when the tween starts
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration) {
        using Access = Detail::FunctionAccess<T>;
        return Add(std::make_unique<Detail::ValueTween<T, Access>>(Access{std::move(getter), std::move(setter)}, end),
                   duration);
    }
    // The same, to start + `by`
    template <class T>
    static Tween By(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, const T& by, float duration) {
        using Access = Detail::FunctionAccess<T>;
        auto core = std::make_unique<Detail::ValueTween<T, Access>>(Access{std::move(getter), std::move(setter)}, by);
        core->relative = true;
        return Add(std::move(core), duration);
    }
    // Only the alpha of a colour property; its other channels are left alone
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float endAlpha,
                         float duration);
    // Out along `direction` and back, vibrating `vibrato` times a second and coming to rest at
    // the start; `elasticity` 0..1 is how far it swings past the start on the way back
    static Tween Punch(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                       const glm::vec3& direction, float duration, int vibrato = 10, float elasticity = 1.0f);

    // Tweens made with this target (transform shortcuts: their transform); the count killed
    static int Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
    static void KillAll(bool complete = false);
    // Tweens and sequences not inside a sequence, playing or paused
    static size_t RunningCount();

    // Engine side: makes `core` a running tween of `duration` seconds
    static Tween Add(std::unique_ptr<Detail::TweenCore> core, float duration);
    // Engine side: moves every running tween once; the behaviour calls it each frame
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks and the updating object, for tests
    static void Reset();
};

}  // namespace Engine
