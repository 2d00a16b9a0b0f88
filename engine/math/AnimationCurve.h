#pragma once

#include <vector>

namespace Engine {

// One key of a curve; tangents are slopes (value per second). An infinite tangent on either
// side of a segment holds the left key's value until the next key
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// What a curve does before its first key or after its last
enum class WrapMode { Clamp, Loop, PingPong };

// A curve authored in data: a Hermite spline through keys sorted by time. Evaluates to 0 with
// no keys and to the key's value with one
struct AnimationCurve {
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    // Keys in any order; they are sorted by time
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    // Straight line between two points, flat outside
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // S-curve between two points with flat ends
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Index of the new key, or -1 when a key already has that time
    int AddKey(const Keyframe& key);
    // A key with tangents that run smoothly through its neighbours
    int AddKey(float time, float value);
    // Replaces key `index` by `key` and returns where it went. A time already taken by
    // another key is refused: the key keeps its old time
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    int Length() const { return static_cast<int>(keys.size()); }
    // For code that fills `keys` directly (loaders): restores the time order
    void SortKeys();

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    float WrapTime(float time) const;
    void SmoothTangents(int index);
};

}  // namespace Engine
