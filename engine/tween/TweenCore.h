#pragma once

// Engine side of the tweens: what the manager runs. Game code holds Tween and Sequence
// handles (engine/tween/Tween.h) and never these objects

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Rotation.h"
#include "engine/tween/Ease.h"

namespace Engine {

// How a tween with several loops starts each one: from the start again, or back the way it came
enum class LoopType { Restart, Yoyo };

// Generation-checked slot of a tween in the manager
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never live

    friend bool operator==(const TweenId&, const TweenId&) = default;
};

namespace Detail {

class SequenceCore;

// Settings most tweens never use, kept out of line so the per-frame pass over thousands of
// tweens touches only small objects
struct TweenExtras {
    std::shared_ptr<const AnimationCurve> easeCurve;
    std::function<float(float)> easeFunction;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Moves to `position` seconds from the start (delay excluded, loops included). Sequence
    // callbacks on the way fire only `withCallbacks`; the tween's own callbacks always do
    void Goto(float position, bool withCallbacks);
    // Infinite with infinite loops
    float FullDuration() const;
    // Eased progress (0..1, outside it for Back and Elastic) at progress `t` of a loop
    float Eased(float t) const;
    // The same `loopPosition` seconds into a loop
    float EasedAt(float loopPosition) const { return duration > 0.0f ? Eased(loopPosition / duration) : 1.0f; }

    float duration = 0.0f;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::DefaultOvershoot;
    float period = 0.0f;
    bool customEase = false;  // a curve or function in the extras
    bool unscaledTime = false;
    bool linked = false;
    Handle<GameObject> link;
    const void* target = nullptr;
    std::unique_ptr<TweenExtras> extras;

    float elapsedDelay = 0.0f;
    float position = 0.0f;
    int completedLoops = 0;
    bool startupDone = false;
    bool started = false;
    bool complete = false;
    bool alive = true;
    bool paused = false;
    // What it animates is gone: a tween on its own is killed, one in a sequence stops showing
    bool targetLost = false;
    SequenceCore* parent = nullptr;
    TweenId id;

    TweenExtras& Extras() {
        if (!extras) extras = std::make_unique<TweenExtras>();
        return *extras;
    }
    // Calls one of the callbacks, if set; it may replace or clear itself meanwhile
    void Fire(std::function<void()> TweenExtras::*callback);

protected:
    // Reads the start values the first time the tween plays; false when the target is gone
    virtual bool Startup() { return true; }
    // Shows the tween `loopPosition` seconds into a loop, already mirrored for yoyo loops;
    // false when the target is gone
    virtual bool Apply(float loopPosition, bool withCallbacks) = 0;
    // A sequence plays out each loop it leaves before it starts the next
    virtual void CrossLoops(int from, int to, bool withCallbacks) {}
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    struct Item {
        float start = 0.0f;
        TweenCore* tween = nullptr;  // owned by the manager; null for a callback
        std::function<void()> callback;
    };

    void Insert(float at, TweenCore* tween);
    void InsertCallback(float at, std::function<void()> callback);
    void AppendInterval(float seconds);
    // Shifts everything already there later by `seconds`
    void PrependInterval(float seconds);
    const std::vector<Item>& Items() const { return m_items; }
    float LastInsertTime() const { return m_lastInsert; }

protected:
    bool Apply(float loopPosition, bool withCallbacks) override;
    void CrossLoops(int from, int to, bool withCallbacks) override;

private:
    void Place(Item item);
    // Moves every item from timeline position `from` to `to`, in the order of travel
    void Travel(float from, float to, bool withCallbacks);
    // Where a loop's timeline ends, for the loop that is left
    float LoopEnd(int loop, bool forwards) const;

    std::vector<Item> m_items;  // by start time, then in the order they were added
    float m_lastInsert = 0.0f;
    float m_timeline = kBeforeStart;
    static constexpr float kBeforeStart = -1.0f;
};

// Interpolation per value type
template <class T>
struct TweenValue {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
};

template <>
struct TweenValue<glm::quat> {
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return Math::SlerpUnclamped(a, b, t); }
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
};

// Reaches a value through a getter and a setter the caller gives
template <class T>
struct FunctionAccess {
    std::function<T()> get;
    std::function<void(const T&)> set;

    bool Read(T& out) const {
        out = get();
        return true;
    }
    bool Write(const T& value) const {
        set(value);
        return true;
    }
};

// Reaches a value of an engine object held by handle, so a tween on a destroyed object stops
// instead of writing through a dangling pointer
template <class Target, class T>
struct HandleAccess {
    Handle<Target> target;
    T (*get)(const Target&) = nullptr;
    void (*set)(Target&, const T&) = nullptr;

    bool Read(T& out) const {
        Target* t = target.Get();
        if (!t) return false;
        out = get(*t);
        return true;
    }
    bool Write(const T& value) const {
        Target* t = target.Get();
        if (!t) return false;
        set(*t, value);
        return true;
    }
};

// From the value at start-up to an end value
template <class T, class Access>
class ValueTween final : public TweenCore {
public:
    ValueTween(Access access, const T& end) : m_access(std::move(access)), m_end(end) {}
    bool relative = false;

protected:
    bool Startup() override {
        if (!m_access.Read(m_start)) return false;
        if (relative) m_end = TweenValue<T>::Add(m_start, m_end);
        return true;
    }
    bool Apply(float loopPosition, bool) override {
        return m_access.Write(TweenValue<T>::Lerp(m_start, m_end, EasedAt(loopPosition)));
    }

private:
    Access m_access;
    T m_start{};
    T m_end;
};

// The alpha of a colour; the other channels are left as the getter finds them each time
template <class Access>
class AlphaTween final : public TweenCore {
public:
    AlphaTween(Access access, float endAlpha) : m_access(std::move(access)), m_end(endAlpha) {}

protected:
    bool Startup() override {
        Color c;
        if (!m_access.Read(c)) return false;
        m_start = c.a;
        return true;
    }
    bool Apply(float loopPosition, bool) override {
        Color c;
        if (!m_access.Read(c)) return false;
        c.a = m_start + (m_end - m_start) * EasedAt(loopPosition);
        return m_access.Write(c);
    }

private:
    Access m_access;
    float m_start = 0.0f;
    float m_end;
};

// Offsets from the start value to visit one after another, each leg eased on its own,
// ending back at the start
struct PunchPath {
    std::vector<glm::vec3> offsets;
    std::vector<float> legDurations;  // sum to the tween's duration

    // The classic punch: `vibrato` legs per second, decaying; `elasticity` (0..1) is how far
    // the legs back past the start reach, relative to the forward ones
    static PunchPath Make(const glm::vec3& direction, float duration, int vibrato, float elasticity);
};

template <class Access>
class PunchTween final : public TweenCore {
public:
    PunchTween(Access access, PunchPath path) : m_access(std::move(access)), m_path(std::move(path)) {}

protected:
    bool Startup() override { return m_access.Read(m_start); }
    bool Apply(float loopPosition, bool) override {
        glm::vec3 from(0.0f);
        float legStart = 0.0f;
        size_t last = m_path.offsets.size() - 1;
        for (size_t i = 0; i <= last; ++i) {
            float legEnd = legStart + m_path.legDurations[i];
            if (loopPosition < legEnd || i == last) {
                float leg = m_path.legDurations[i];
                float t = leg > 0.0f ? EaseLeg((loopPosition - legStart) / leg) : 1.0f;
                return m_access.Write(m_start + from + (m_path.offsets[i] - from) * t);
            }
            from = m_path.offsets[i];
            legStart = legEnd;
        }
        return true;
    }

private:
    // The ease applies to each leg, as if each were a tween of its own
    float EaseLeg(float t) const { return Eased(t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t)); }

    Access m_access;
    PunchPath m_path;
    glm::vec3 m_start{0.0f};
};

}  // namespace Detail
}  // namespace Engine
