#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtils.h"
#include "engine/platform/Assert.h"

namespace Engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float dt = k1.time - k0.time;
    float t = (time - k0.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    // Tangents are per second; the basis wants them per segment
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * k0.value + (t3 - 2.0f * t2 + t) * m0 + (t3 - t2) * m1 +
           (-2.0f * t3 + 3.0f * t2) * k1.value;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve(std::vector<Keyframe>{{timeStart, valueStart}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(std::vector<Keyframe>{{timeStart, valueStart, 0.0f, slope},
                                                {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve(std::vector<Keyframe>{{timeStart, valueStart}});
    return AnimationCurve(std::vector<Keyframe>{{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::WrapTime(float time) const {
    float first = keys.front().time;
    float last = keys.back().time;
    float length = last - first;
    WrapMode mode = time < first ? preWrapMode : postWrapMode;
    if ((time >= first && time <= last) || mode == WrapMode::Clamp || length <= 0.0f)
        return Math::Clamp(time, first, last);
    if (mode == WrapMode::Loop) return first + Math::Repeat(time - first, length);
    return first + Math::PingPong(time - first, length);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1) return keys.front().value;
    time = WrapTime(time);
    // The segment whose right key is the first one after `time`; a key's own time
    // therefore starts its segment, so a step lands on the new value exactly there
    auto next = std::upper_bound(keys.begin(), keys.end(), Keyframe{time}, EarlierThan);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key, EarlierThan);
    if (at != keys.end() && at->time == key.time) return -1;
    auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    int index = AddKey(Keyframe{time, value});
    if (index >= 0) SmoothTangents(index);
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    SW_ASSERT(index >= 0 && index < Length(), "AnimationCurve::MoveKey: index out of range");
    if (index < 0 || index >= Length()) return -1;
    Keyframe moved = key;
    bool taken = std::any_of(keys.begin(), keys.end(),
                             [&](const Keyframe& k) { return &k != &keys[index] && k.time == key.time; });
    if (taken) moved.time = keys[index].time;
    keys.erase(keys.begin() + index);
    return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
    SW_ASSERT(index >= 0 && index < Length(), "AnimationCurve::RemoveKey: index out of range");
    if (index < 0 || index >= Length()) return;
    keys.erase(keys.begin() + index);
}

void AnimationCurve::SortKeys() { std::stable_sort(keys.begin(), keys.end(), EarlierThan); }

void AnimationCurve::SmoothTangents(int index) {
    if (keys.size() < 2) return;
    auto slope = [this](size_t from, size_t to) {
        return (keys[to].value - keys[from].value) / (keys[to].time - keys[from].time);
    };
    size_t i = static_cast<size_t>(index);
    float tangent;
    if (i == 0) tangent = slope(0, 1);
    else if (i + 1 == keys.size()) tangent = slope(i - 1, i);
    // The mean of the slopes to either neighbour
    else tangent = 0.5f * (slope(i - 1, i) + slope(i, i + 1));
    keys[i].inTangent = tangent;
    keys[i].outTangent = tangent;
}

}  // namespace Engine
