#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// A seedable random stream that gives the same numbers for a seed on every platform and
// compiler: xoshiro128** for the bits, and our own mapping from bits to values (the standard
// distributions are implementation-defined, so replays and seeded levels would drift)
class Rng {
public:
    struct State {
        uint32_t s[4] = {};
        bool operator==(const State&) const = default;
    };

    explicit Rng(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed);
    const State& GetState() const { return m_state; }
    // An all-zero state would stick at zero forever; it is refused with an assertion
    void SetState(const State& state);

    uint32_t NextUInt();
    // In [0, 1], both ends included
    float Value();
    // In [min, max], both ends included (either order)
    float Range(float min, float max);
    // In [min, maxExclusive); min when maxExclusive <= min
    int Range(int min, int maxExclusive);
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();
    glm::vec2 InsideUnitCircle();
    glm::quat RotationUniform();

private:
    State m_state;
};

}  // namespace Engine
