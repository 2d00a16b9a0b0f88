#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

// Scalar helpers with the semantics game code expects from a game engine: angles in degrees,
// interpolation factors clamped unless the name says Unclamped
namespace Engine::Math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// The smallest positive float: "is this exactly zero" for squared lengths
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// No swap when min > max: the result is then min or max, as callers of the classic API expect
constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
// Only chosen when all three are the same integer type, so Clamp(x, 0, 1) with a float x stays float
template <std::integral T>
constexpr T Clamp(T value, T min, T max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where `value` lies between a and b, in [0, 1]; 0 when a == b
constexpr float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
// Hermite ease between from and to; t is clamped
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// 1 for zero and positive values
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// Steps current towards target by at most maxDelta, never past it; a negative maxDelta moves away
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// t wrapped into [0, length]; works for negative t (Repeat(-1, 3) == 2)
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// t bounced back and forth between 0 and length
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

// Shortest signed turn from current to target, in degrees, within (-180, 180]
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}
// Lerp for angles in degrees, taking the short way round (wraps at 360)
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// MoveTowards for angles in degrees, taking the short way round
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Equal within a relative tolerance of one part in a million (absolute near zero)
inline bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

// Rounding to nearest follows the classic engine: halves go to the even neighbour (2.5 -> 2)
inline float Round(float f) { return std::nearbyint(f); }
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
// Smallest power of two >= value, for values up to 2^30; 0 for zero and negative values
constexpr int NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    uint32_t v = static_cast<uint32_t>(value) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

// sRGB transfer curve, the one colour textures and vertex colours are authored in
float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);

// Critically damped spring towards target, about smoothTime seconds to get there; never
// overshoots. `velocity` is the caller's state between calls. These overloads use
// Time::DeltaTime()
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = Infinity);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
// SmoothDamp for angles in degrees, taking the short way round
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed = Infinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace Engine::Math
