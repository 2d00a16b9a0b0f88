#include "engine/platform/Rng.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Assert.h"

// Built with -ffp-contract=off: a fused multiply-add would round differently from the separate
// operations and break the bit-for-bit sequence on compilers or targets that fuse by default.
// Only +, -, *, / and sqrt are used, which IEEE 754 rounds the same everywhere; sin, cos and
// cbrt are not, so the sphere and rotation helpers sample by rejection instead.
namespace Engine {
namespace {

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float SignedUnit(Rng& rng) { return rng.Value() * 2.0f - 1.0f; }

// Each draw is its own statement: the order in which a constructor's arguments are
// evaluated differs between compilers, and so would the sequence
template <int N>
glm::vec<N, float> SignedUnitVector(Rng& rng) {
    glm::vec<N, float> p;
    for (int i = 0; i < N; ++i) p[i] = SignedUnit(rng);
    return p;
}

// Spelled out so the summation order cannot change with the maths library's version
float LengthSquared(const glm::vec2& p) { return p.x * p.x + p.y * p.y; }
float LengthSquared(const glm::vec3& p) { return p.x * p.x + p.y * p.y + p.z * p.z; }
float LengthSquared(const glm::vec4& p) { return p.x * p.x + p.y * p.y + p.z * p.z + p.w * p.w; }

// Points this close to the centre have no reliable direction once normalised
constexpr float kMinDirectionLengthSquared = 1e-8f;

}  // namespace

void Rng::InitState(uint32_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    m_state.s[0] = uint32_t(a);
    m_state.s[1] = uint32_t(a >> 32);
    m_state.s[2] = uint32_t(b);
    m_state.s[3] = uint32_t(b >> 32);
    if (m_state == State{}) m_state.s[0] = 1;
}

void Rng::SetState(const State& state) {
    SW_ASSERT(state != State{}, "Rng state must not be all zero");
    m_state = state;
    if (m_state == State{}) m_state.s[0] = 1;
}

uint32_t Rng::NextUInt() {
    uint32_t* s = m_state.s;
    const uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

float Rng::Value() {
    // 24 bits fill a float's mantissa exactly; dividing (rather than multiplying by the
    // reciprocal) makes the top value exactly 1
    return float(NextUInt() >> 8) / 16777215.0f;
}

float Rng::Range(float min, float max) {
    float value = min + (max - min) * Value();
    // Rounding in (max - min) can step just past an end
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Rng::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(min));
    // Lemire's multiply-and-reject: unbiased for every span, one draw almost always
    uint64_t product = uint64_t(NextUInt()) * span;
    uint32_t low = uint32_t(product);
    if (low < span) {
        const uint32_t threshold = uint32_t(-span) % span;
        while (low < threshold) {
            product = uint64_t(NextUInt()) * span;
            low = uint32_t(product);
        }
    }
    return int(int64_t(min) + int64_t(product >> 32));
}

glm::vec3 Rng::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p = SignedUnitVector<3>(*this);
        if (LengthSquared(p) <= 1.0f) return p;
    }
}

glm::vec3 Rng::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float lengthSquared = LengthSquared(p);
        if (lengthSquared > kMinDirectionLengthSquared) return p / std::sqrt(lengthSquared);
    }
}

glm::vec2 Rng::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p = SignedUnitVector<2>(*this);
        if (LengthSquared(p) <= 1.0f) return p;
    }
}

glm::quat Rng::RotationUniform() {
    // A direction drawn uniformly in four dimensions is a uniformly distributed rotation
    for (;;) {
        glm::vec4 p = SignedUnitVector<4>(*this);
        float lengthSquared = LengthSquared(p);
        if (lengthSquared <= 1.0f && lengthSquared > kMinDirectionLengthSquared) {
            p /= std::sqrt(lengthSquared);
            return glm::quat(p.w, p.x, p.y, p.z);
        }
    }
}

}  // namespace Engine
