#pragma once

#include <cstdint>

#include "engine/platform/Rng.h"

namespace Engine {

// The global random stream game code draws from. It starts from a fresh seed each run;
// InitState (the game's --seed) makes a run repeatable. Main thread only.
class Random {
public:
    static void InitState(uint32_t seed);
    static Rng::State GetState();
    static void SetState(const Rng::State& state);

    // In [0, 1], both ends included
    static float Value();
    // In [min, max], both ends included
    static float Range(float min, float max);
    // In [min, maxExclusive); min when maxExclusive <= min
    static int Range(int min, int maxExclusive);
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static glm::quat RotationUniform();
};

}  // namespace Engine
