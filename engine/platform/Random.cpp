#include "engine/platform/Random.h"

#include <chrono>
#include <random>

namespace Engine {
namespace {

Rng& Stream() {
    static Rng stream([] {
        // Only the start-up seed comes from the system; every number after it is ours
        std::random_device device;
        auto ticks = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        return uint32_t(device() ^ ticks ^ (ticks >> 32));
    }());
    return stream;
}

}  // namespace

void Random::InitState(uint32_t seed) { Stream().InitState(seed); }
Rng::State Random::GetState() { return Stream().GetState(); }
void Random::SetState(const Rng::State& state) { Stream().SetState(state); }

float Random::Value() { return Stream().Value(); }
float Random::Range(float min, float max) { return Stream().Range(min, max); }
int Random::Range(int min, int maxExclusive) { return Stream().Range(min, maxExclusive); }
glm::vec3 Random::InsideUnitSphere() { return Stream().InsideUnitSphere(); }
glm::vec3 Random::OnUnitSphere() { return Stream().OnUnitSphere(); }
glm::vec2 Random::InsideUnitCircle() { return Stream().InsideUnitCircle(); }
glm::quat Random::RotationUniform() { return Stream().RotationUniform(); }

}  // namespace Engine
