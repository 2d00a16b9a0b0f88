#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace Engine {

namespace Detail {
// The live tween behind an id, or nullptr once it was killed
TweenCore* ResolveTween(TweenId id);
}  // namespace Detail

// A tween or a sequence, by handle. Copies name the same tween. Once it is killed (at its end,
// by Kill, or with the object it is linked to) every copy reads as inactive and does nothing.
// A tween starts on the first tween update after it was made, and reads its start value then.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const { return Core() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    // Active, not paused and not yet at its end
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds, delay excluded; infinite with infinite loops
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // With `complete` it first jumps to its end and fires OnComplete; OnKill fires either way.
    // A tween inside a sequence belongs to the sequence: this is refused with a warning
    void Kill(bool complete = false);
    // Jumps to the end (OnComplete fires) and the tween is killed. Sequence callbacks on the
    // way fire only `withCallbacks`. Does nothing with infinite loops
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();

    TweenId Id() const { return m_id; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.m_id == b.m_id; }

protected:
    explicit TweenHandle(TweenId id) : m_id(id) {}
    Detail::TweenCore* Core() const { return Detail::ResolveTween(m_id); }

    TweenId m_id;
};

// The settings every tween and sequence takes, chained: tween.SetEase(...).SetLoops(...)
// Settings that change a tween's length (loops, delay) count inside a sequence only when they
// are given before the tween is added to it
template <class Self>
class TweenSetup : public TweenHandle {
public:
    // Tweens start with OutQuad, sequences with Linear (a sequence's ease bends its timeline)
    Self& SetEase(Ease ease, float overshootOrAmplitude = Easing::DefaultOvershoot, float period = 0.0f) {
        return Edit([&](Detail::TweenCore& c) {
            c.ease = ease;
            c.overshoot = overshootOrAmplitude;
            c.period = period;
            c.customEase = false;
        });
    }
    // The curve from time 0 to its last key stands for the whole tween
    Self& SetEase(AnimationCurve curve) {
        return Edit([&](Detail::TweenCore& c) {
            c.Extras().easeCurve = std::make_shared<const AnimationCurve>(std::move(curve));
            c.Extras().easeFunction = nullptr;
            c.customEase = true;
        });
    }
    // Progress 0..1 to eased progress
    Self& SetEase(std::function<float(float)> ease) {
        return Edit([&](Detail::TweenCore& c) {
            c.Extras().easeFunction = std::move(ease);
            c.Extras().easeCurve.reset();
            c.customEase = bool(c.Extras().easeFunction);
        });
    }
    // -1 loops for ever (inside a sequence infinite loops count as one)
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Edit([&](Detail::TweenCore& c) {
            c.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c.loopType = type;
        });
    }
    // Game seconds (or real ones with SetUpdate(true)) before it starts
    Self& SetDelay(float seconds) {
        return Edit([&](Detail::TweenCore& c) { c.delay = seconds > 0.0f ? seconds : 0.0f; });
    }
    // True: runs on unscaled time, through pauses and slow motion
    Self& SetUpdate(bool unscaledTime) {
        return Edit([&](Detail::TweenCore& c) { c.unscaledTime = unscaledTime; });
    }
    // Killed (without OnComplete) on the first update after the object is destroyed
    Self& SetLink(GameObject* object) {
        return Edit([&](Detail::TweenCore& c) {
            c.linked = object != nullptr;
            c.link = object;
        });
    }
    // What Tweens::Kill(target) finds it by; transform shortcuts set their transform
    Self& SetTarget(const void* target) {
        return Edit([&](Detail::TweenCore& c) { c.target = target; });
    }
    // The first time it plays, after its delay
    Self& OnStart(std::function<void()> f) {
        return Edit([&](Detail::TweenCore& c) { c.Extras().onStart = std::move(f); });
    }
    // After each update that moved it
    Self& OnUpdate(std::function<void()> f) {
        return Edit([&](Detail::TweenCore& c) { c.Extras().onUpdate = std::move(f); });
    }
    // At the end of each loop
    Self& OnStepComplete(std::function<void()> f) {
        return Edit([&](Detail::TweenCore& c) { c.Extras().onStepComplete = std::move(f); });
    }
    // When it reaches its end, by playing or by Complete
    Self& OnComplete(std::function<void()> f) {
        return Edit([&](Detail::TweenCore& c) { c.Extras().onComplete = std::move(f); });
    }
    // When it goes, whatever the reason; not for tweens inside a killed sequence
    Self& OnKill(std::function<void()> f) {
        return Edit([&](Detail::TweenCore& c) { c.Extras().onKill = std::move(f); });
    }

protected:
    TweenSetup() = default;
    explicit TweenSetup(TweenId id) : TweenHandle(id) {}

    template <class F>
    Self& Edit(F&& edit) {
        if (Detail::TweenCore* c = Core()) edit(*c);
        return static_cast<Self&>(*this);
    }
};

class Tween final : public TweenSetup<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenSetup(id) {}
    // A sequence can be held as a plain tween
    Tween(const TweenHandle& other) : TweenSetup(other.Id()) {}
};

// Tweens and callbacks on one timeline. The sequence owns what is added to it: those play
// when the timeline reaches them, with their own ease and loops but the sequence's time,
// link and kill. Nothing can be added once the sequence has started.
class Sequence final : public TweenSetup<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenSetup(id) {}
    static Sequence Create();

    // At the end of the timeline
    Sequence& Append(const TweenHandle& tween);
    // At the start time of the item added last
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    // At the start, everything else moved later by its length
    Sequence& Prepend(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

}  // namespace Engine
