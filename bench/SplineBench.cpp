// Sampling the level path by distance, as every mover does every frame, beside the naive
// evaluation of the same curves at a parameter proportional to the distance (no arc length,
// so uneven speed along a curve shows as uneven motion), to price exact arc length.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/VectorUtils.h"
#include "engine/platform/Rng.h"
#include "engine/spline/BezierPath.h"
#include "engine/spline/Spline.h"

namespace {

Engine::SplineNode Node(glm::vec3 position, glm::vec3 direction = glm::vec3(0.0f)) {
    Engine::SplineNode node;
    node.position = position;
    node.direction = direction;
    return node;
}

// About 200 m with uneven spacing, turns and climbs
std::vector<Engine::SplineNode> LevelNodes() {
    return {Node({0, 0, 0}),   Node({0, 0, 12}),  Node({3, 0.5f, 30}), Node({14, 1, 38}, {4, 0, 0.5f}),
            Node({22, 1, 40}), Node({28, 3, 44}, {0.3f, 0, 0.2f}), Node({30, 2, 70}),   Node({24, 0, 86}, {-12, 0, 8}),
            Node({10, 2, 96}), Node({4, 2, 112}), Node({12, 0, 124}),  Node({18, 0, 150}),
            Node({14, 0, 172})};
}

// Distances spread over the whole path in no particular order, so neither benchmark
// gains from the branch predictor or the cache walking the tables in step
std::vector<float> Distances(float length) {
    Engine::Rng rng(11);
    std::vector<float> distances(4096);
    for (float& d : distances) d = rng.Range(0.0f, length);
    return distances;
}

void BM_SampleAtDistance(benchmark::State& state) {
    Engine::BezierPath path(LevelNodes());
    std::vector<float> distances = Distances(path.Length());
    size_t i = 0;
    for (auto _ : state) {
        Engine::CurveSample sample = path.SampleAtDistance(distances[i++ & 4095]);
        benchmark::DoNotOptimize(sample);
    }
    state.counters["path_m"] = path.Length();
}
BENCHMARK(BM_SampleAtDistance);

void BM_NaiveUniformParameter(benchmark::State& state) {
    Engine::BezierPath path(LevelNodes());
    std::vector<float> distances = Distances(path.Length());
    const auto& curves = path.Curves();
    const float perMetre = float(curves.size()) / path.Length();
    size_t i = 0;
    for (auto _ : state) {
        float u = distances[i++ & 4095] * perMetre;
        int index = std::min(int(u), int(curves.size()) - 1);
        float t = u - float(index);
        glm::vec3 location = curves[index].Location(t);
        glm::vec3 tangent = Engine::Math::Normalize(curves[index].Derivative(t));
        benchmark::DoNotOptimize(location);
        benchmark::DoNotOptimize(tangent);
    }
}
BENCHMARK(BM_NaiveUniformParameter);

// Through the component, which checks its object's pose before answering
void BM_SplineComponentSample(benchmark::State& state) {
    Engine::World::Reset();
    Engine::Spline* spline = Engine::GameObject::Create("Path")->AddComponent<Engine::Spline>();
    spline->SetNodes(LevelNodes());
    std::vector<float> distances = Distances(spline->Length());
    size_t i = 0;
    for (auto _ : state) {
        Engine::CurveSample sample = spline->GetSampleAtDistance(distances[i++ & 4095]);
        benchmark::DoNotOptimize(sample);
    }
    Engine::World::Reset();
}
BENCHMARK(BM_SplineComponentSample);

}  // namespace

BENCHMARK_MAIN();
