// Sampling the level path by distance, as every mover does every frame, beside the naive
// evaluation of the same curves at a parameter proportional to the distance (no arc length,
// so uneven speed along a curve shows as uneven motion), to price exact arc length; and, on a
// 200 m path of 40 curves, sampling and projection beside brute-force references that walk
// the curves in dense uniform parameter steps, as many as it takes to be as exact (1 mm).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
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
    return {Node({0, 0, 0}),     Node({0, 0, 12}),
            Node({3, 0.5f, 30}), Node({14, 1, 38}, {4, 0, 0.5f}),
            Node({22, 1, 40}),   Node({28, 3, 44}, {0.3f, 0, 0.2f}),
            Node({30, 2, 70}),   Node({24, 0, 86}, {-12, 0, 8}),
            Node({10, 2, 96}),   Node({4, 2, 112}),
            Node({12, 0, 124}),  Node({18, 0, 150}),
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

// 200 m of 40 curves of uneven length, winding and climbing
std::vector<Engine::SplineNode> FortyCurveNodes() {
    std::vector<Engine::SplineNode> nodes;
    Engine::Rng rng(5);
    glm::vec3 at(0.0f);
    float heading = 0.0f;
    for (int i = 0; i <= 40; ++i) {
        nodes.push_back(Node(at));
        heading += rng.Range(-0.6f, 0.6f);
        float step = rng.Range(3.0f, 7.0f);
        at += glm::vec3(std::sin(heading) * step, rng.Range(-0.4f, 0.4f), std::cos(heading) * step);
    }
    // Scaled so the whole path measures 200 m
    float length = Engine::BezierPath(nodes).Length();
    for (auto& node : nodes) node.position *= 200.0f / length;
    return nodes;
}

const Engine::BezierPath& FortyCurvePath() {
    static const Engine::BezierPath path(FortyCurveNodes());
    return path;
}

// The reference sampler: the curve holding `distance` from the curve lengths, then uniform
// parameter steps along it, adding chord lengths until the distance is reached
glm::vec3 BruteForceLocation(const Engine::BezierPath& path, float distance, int stepsPerCurve) {
    const auto& curves = path.Curves();
    int index = 0;
    while (index + 1 < int(curves.size()) && path.CurveStart(index + 1) <= distance) ++index;
    float left = distance - path.CurveStart(index);
    const Engine::BezierCurve& curve = curves[size_t(index)];
    glm::vec3 previous = curve.Location(0.0f);
    for (int step = 1; step <= stepsPerCurve; ++step) {
        glm::vec3 next = curve.Location(float(step) / float(stepsPerCurve));
        float chord = glm::length(next - previous);
        if (chord >= left) return previous + (next - previous) * (chord > 0.0f ? left / chord : 0.0f);
        left -= chord;
        previous = next;
    }
    return previous;
}

// The reference projection: the nearest of dense uniform samples over every curve
glm::vec3 BruteForceProjection(const Engine::BezierPath& path, const glm::vec3& point, int stepsPerCurve) {
    glm::vec3 best(0.0f);
    float bestSquared = std::numeric_limits<float>::max();
    for (const Engine::BezierCurve& curve : path.Curves())
        for (int step = 0; step <= stepsPerCurve; ++step) {
            glm::vec3 at = curve.Location(float(step) / float(stepsPerCurve));
            glm::vec3 offset = at - point;
            float squared = glm::dot(offset, offset);
            if (squared < bestSquared) {
                bestSquared = squared;
                best = at;
            }
        }
    return best;
}

std::vector<glm::vec3> ProjectionPoints(const Engine::BezierPath& path) {
    Engine::Rng rng(17);
    std::vector<glm::vec3> points(256);
    for (glm::vec3& p : points)
        p = path.SampleAtDistance(rng.Range(0.0f, path.Length())).location +
            glm::vec3(rng.Range(-2.0f, 2.0f), rng.Range(-1.0f, 1.0f), rng.Range(-2.0f, 2.0f));
    return points;
}

glm::vec3 OurProjection(const Engine::BezierPath& path, const glm::vec3& point) {
    float distance = 0.0f;
    return path.Project(point, distance).location;
}

// The exact location at `distance`, in double: the arc length by composite Gauss-Legendre
// and Newton's method on the parameter, converged far below a micrometre
glm::dvec3 TrueLocation(const Engine::BezierPath& path, float distance) {
    const auto& curves = path.Curves();
    int index = 0;
    while (index + 1 < int(curves.size()) && path.CurveStart(index + 1) <= distance) ++index;
    const auto& c = curves[size_t(index)].Controls();
    const glm::dvec3 p0(c[0]), p1(c[1]), p2(c[2]), p3(c[3]);
    auto location = [&](double t) {
        double u = 1.0 - t;
        return p0 * (u * u * u) + p1 * (3.0 * u * u * t) + p2 * (3.0 * u * t * t) + p3 * (t * t * t);
    };
    auto speed = [&](double t) {
        double u = 1.0 - t;
        return glm::length((p1 - p0) * (3.0 * u * u) + (p2 - p1) * (6.0 * u * t) + (p3 - p2) * (3.0 * t * t));
    };
    auto arc = [&](double t) {
        static constexpr double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                        0.9061798459386640};
        static constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                        0.2369268850561891};
        constexpr int pieces = 64;
        double sum = 0.0, h = t / pieces;
        for (int i = 0; i < pieces; ++i)
            for (int k = 0; k < 5; ++k) sum += w[k] * speed(h * (i + 0.5) + 0.5 * h * x[k]) * 0.5 * h;
        return sum;
    };
    double target = double(distance) - double(path.CurveStart(index));
    double total = arc(1.0);
    double t = total > 0.0 ? std::clamp(target / total, 0.0, 1.0) : 0.0;
    for (int i = 0; i < 8; ++i) {
        double v = speed(t);
        if (v < 1e-12) break;
        t = std::clamp(t - (arc(t) - target) / v, 0.0, 1.0);
    }
    return location(t);
}

std::vector<float> ProbeDistances(float length) {
    std::vector<float> distances = Distances(length);
    distances.resize(512);
    return distances;
}

// Worst distance from the exact location over the probes
template <class Sampler>
double WorstSamplingError(Sampler sample) {
    const Engine::BezierPath& path = FortyCurvePath();
    double worst = 0.0;
    for (float d : ProbeDistances(path.Length()))
        worst = std::max(worst, glm::length(glm::dvec3(sample(path, d)) - TrueLocation(path, d)));
    return worst;
}

double OurSamplingError() {
    static const double error =
        WorstSamplingError([](const Engine::BezierPath& path, float d) { return path.SampleAtDistance(d).location; });
    return error;
}

// Fewest steps per curve (growing by a quarter) at which the reference is as exact as
// `target`; both are then equally exact, so their times compare like for like
template <class Error>
int StepsForError(Error error, double target) {
    int steps = 16;
    while (steps < (1 << 20) && error(steps) > target) steps += std::max(1, steps / 4);
    return steps;
}

// The sampling reference is held to our own precision, or 1 mm if ours were coarser
int SamplingSteps() {
    static const int steps = StepsForError(
        [](int stepsPerCurve) {
            return WorstSamplingError([stepsPerCurve](const Engine::BezierPath& path, float d) {
                return BruteForceLocation(path, d, stepsPerCurve);
            });
        },
        std::min(OurSamplingError(), 0.001));
    return steps;
}

int ProjectionSteps() {
    // Held to 1 mm: the distance to the path, which is what a projection answers, against ours
    static const int steps = StepsForError(
        [](int stepsPerCurve) {
            const Engine::BezierPath& path = FortyCurvePath();
            float worst = 0.0f;
            for (const glm::vec3& p : ProjectionPoints(path)) {
                float ours = glm::length(OurProjection(path, p) - p);
                float theirs = glm::length(BruteForceProjection(path, p, stepsPerCurve) - p);
                worst = std::max(worst, std::abs(theirs - ours));
            }
            return worst;
        },
        0.001);
    return steps;
}

void BM_Path200m40Curves_Sample(benchmark::State& state) {
    const Engine::BezierPath& path = FortyCurvePath();
    std::vector<float> distances = Distances(path.Length());
    size_t i = 0;
    for (auto _ : state) {
        Engine::CurveSample sample = path.SampleAtDistance(distances[i++ & 4095]);
        benchmark::DoNotOptimize(sample);
    }
    state.counters["curves"] = double(path.Curves().size());
    state.counters["worst_error_mm"] = OurSamplingError() * 1000.0;
}
BENCHMARK(BM_Path200m40Curves_Sample);

void BM_Path200m40Curves_Sample_BruteForce(benchmark::State& state) {
    const Engine::BezierPath& path = FortyCurvePath();
    std::vector<float> distances = Distances(path.Length());
    const int steps = SamplingSteps();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(BruteForceLocation(path, distances[i++ & 4095], steps));
    state.counters["steps_per_curve"] = steps;
    state.counters["worst_error_mm"] =
        WorstSamplingError([steps](const Engine::BezierPath& p, float d) { return BruteForceLocation(p, d, steps); }) *
        1000.0;
}
BENCHMARK(BM_Path200m40Curves_Sample_BruteForce);

void BM_Path200m40Curves_Project(benchmark::State& state) {
    const Engine::BezierPath& path = FortyCurvePath();
    std::vector<glm::vec3> points = ProjectionPoints(path);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OurProjection(path, points[i++ & 255]));
}
BENCHMARK(BM_Path200m40Curves_Project);

void BM_Path200m40Curves_Project_BruteForce(benchmark::State& state) {
    const Engine::BezierPath& path = FortyCurvePath();
    std::vector<glm::vec3> points = ProjectionPoints(path);
    const int steps = ProjectionSteps();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(BruteForceProjection(path, points[i++ & 255], steps));
    state.counters["steps_per_curve"] = steps;
}
BENCHMARK(BM_Path200m40Curves_Project_BruteForce);

}  // namespace

BENCHMARK_MAIN();
