#include "engine/spline/BezierCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/math/VectorUtils.h"

namespace Engine {

namespace {

// The table's steps are at most this far apart along the control polygon, which is never
// shorter than the curve. Short steps keep the straight-line guess inside a step close
// enough that one Newton step lands within micrometres
constexpr double kStepLength = 0.25;
constexpr int kMinSteps = 16;
constexpr int kMaxSteps = 8192;
// Nearest-point candidates refined after the coarse pass; more than one guards against
// two parts of the curve passing at almost the same distance
constexpr int kProjectionCandidates = 3;
constexpr int kGoldenIterations = 40;

// Five-point Gauss-Legendre on [a, b], in double for building the table
template <class F>
double Integrate5(F f, double a, double b) {
    static constexpr double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                    0.9061798459386640};
    static constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                    0.2369268850561891};
    double half = 0.5 * (b - a), mid = 0.5 * (a + b), sum = 0.0;
    for (int k = 0; k < 5; ++k) sum += w[k] * f(mid + half * x[k]);
    return sum * half;
}

// Three points are plenty inside one short step, where the speed barely changes
template <class F>
float Integrate3(F f, float a, float b) {
    constexpr float x = 0.7745966692414834f;
    float half = 0.5f * (b - a), mid = 0.5f * (a + b);
    return half * ((5.0f / 9.0f) * (f(mid - half * x) + f(mid + half * x)) + (8.0f / 9.0f) * f(mid));
}

glm::dvec3 Derivative(const std::array<glm::vec3, 3>& hull, double t) {
    double u = 1.0 - t;
    return glm::dvec3(hull[0]) * (u * u) + glm::dvec3(hull[1]) * (2.0 * u * t) + glm::dvec3(hull[2]) * (t * t);
}

}  // namespace

BezierCurve::BezierCurve(const std::array<glm::vec3, 4>& controls, const CurveEnd& start, const CurveEnd& end,
                         int index)
    : m_controls(controls), m_start(start), m_end(end), m_index(index) {
    for (int i = 0; i < 3; ++i) m_hull[i] = 3.0f * (controls[i + 1] - controls[i]);

    double polygon = glm::distance(controls[0], controls[1]) + glm::distance(controls[1], controls[2]) +
                     glm::distance(controls[2], controls[3]);
    int steps = std::clamp(int(std::ceil(polygon / kStepLength)), kMinSteps, kMaxSteps);
    m_lengths.resize(steps + 1);
    double total = 0.0;
    auto speed = [this](double t) { return glm::length(Engine::Derivative(m_hull, t)); };
    m_lengths[0] = 0.0f;
    for (int i = 0; i < steps; ++i) {
        total += Integrate5(speed, double(i) / steps, double(i + 1) / steps);
        m_lengths[i + 1] = float(total);
    }
    m_length = float(total);
    m_stepsPerMetre = m_length > 0.0f ? float(steps) / m_length : 0.0f;
    m_invLength = m_length > 0.0f ? 1.0f / m_length : 0.0f;

    // Time as a cubic Hermite of distance across each step: its ends and their slopes (time
    // per metre, one over the speed) are known here, so a sample needs no square root or
    // quadrature. Inside a short step that is exact to far below a micrometre. Where the curve
    // stops (a handle on its end) the step takes the straight-line slope at that end
    m_steps.resize(size_t(steps));
    for (int i = 0; i < steps; ++i) {
        double t0 = double(i) / steps, t1 = i + 1 == steps ? 1.0 : double(i + 1) / steps;
        double s0 = m_lengths[size_t(i)], ds = double(m_lengths[size_t(i) + 1]) - s0;
        double dt = t1 - t0;
        double v0 = speed(t0), v1 = speed(t1);
        double m0 = v0 > 1e-9 ? ds / v0 : dt, m1 = v1 > 1e-9 ? ds / v1 : dt;
        HermiteStep& step = m_steps[size_t(i)];
        step.s0 = float(s0);
        step.invLength = ds > 0.0 ? float(1.0 / ds) : 0.0f;
        step.t0 = float(t0);
        step.t1 = float(t1);
        step.c1 = float(m0);
        step.c2 = float(3.0 * dt - 2.0 * m0 - m1);
        step.c3 = float(m0 + m1 - 2.0 * dt);
    }
    m_boundsMin = glm::min(glm::min(controls[0], controls[1]), glm::min(controls[2], controls[3]));
    m_boundsMax = glm::max(glm::max(controls[0], controls[1]), glm::max(controls[2], controls[3]));
}

float BezierCurve::BoundsDistanceSquared(const glm::vec3& point) const {
    glm::vec3 outside = glm::max(m_boundsMin - point, glm::vec3(0.0f)) + glm::max(point - m_boundsMax, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

float BezierCurve::TimeAtDistance(float distance) const {
    if (!(m_length > 0.0f)) return 0.0f;
    distance = std::clamp(distance, 0.0f, m_length);
    const HermiteStep& step = m_steps[size_t(StepAt(distance))];
    float u = (distance - step.s0) * step.invLength;
    float t = step.t0 + u * (step.c1 + u * (step.c2 + u * step.c3));
    return std::clamp(t, step.t0, step.t1);
}

int BezierCurve::StepAt(float distance) const {
    // The steps are even in time, and time runs close to evenly with distance on a curve
    // with sensible handles, so the step in proportion is a near miss; a short walk from it
    // beats a binary search, whose branches a random distance keeps mispredicting
    int last = int(m_lengths.size()) - 2;
    int i = std::min(int(distance * m_stepsPerMetre), last);
    for (int walk = 0; walk < 4; ++walk) {
        if (m_lengths[i] > distance) --i;
        else if (i < last && m_lengths[i + 1] <= distance) ++i;
        else return i;
    }
    auto first = m_lengths.begin() + 1, end = m_lengths.end();
    if (m_lengths[i] > distance) end = m_lengths.begin() + i + 1;
    else first = m_lengths.begin() + i + 1;
    return std::min(int(std::upper_bound(first, end, distance) - m_lengths.begin()) - 1, last);
}

float BezierCurve::DistanceAtTime(float time) const {
    if (!(time > 0.0f)) return 0.0f;
    if (time >= 1.0f) return m_length;
    int steps = int(m_lengths.size()) - 1;
    int i = std::min(int(time * float(steps)), steps - 1);
    float t0 = float(i) / float(steps);
    return m_lengths[i] + Integrate3([this](float x) { return Speed(x); }, t0, time);
}

CurveSample BezierCurve::SampleAtDistance(float distance) const {
    if (!(distance > 0.0f)) distance = 0.0f;
    distance = std::min(distance, m_length);
    return MakeSample(TimeAtDistance(distance), distance);
}

CurveSample BezierCurve::SampleAtTime(float time) const {
    if (!(time > 0.0f)) time = 0.0f;
    time = std::min(time, 1.0f);
    return MakeSample(time, DistanceAtTime(time));
}

CurveSample BezierCurve::MakeSample(float time, float distance) const {
    CurveSample sample;
    sample.location = Location(time);
    glm::vec3 derivative = Derivative(time);
    float squared = glm::dot(derivative, derivative);
    // Only a curve whose handles sit on its ends has no derivative at an end; its chord is
    // then the way it runs
    if (squared > 1e-10f) sample.tangent = derivative * (1.0f / std::sqrt(squared));
    else sample.tangent = Math::Normalize(m_controls[3] - m_controls[0]);
    if (sample.tangent == glm::vec3(0.0f)) sample.tangent = glm::vec3(0.0f, 0.0f, 1.0f);
    // Up, roll and scale blend by distance so a twist turns evenly along the curve
    float blend = m_length > 0.0f ? distance * m_invLength : time;
    if (m_start.up == m_end.up) {
        sample.up = m_start.up;
    } else {
        sample.up = Math::Normalize(glm::mix(m_start.up, m_end.up, blend));
        if (sample.up == glm::vec3(0.0f)) sample.up = Math::Normalize(m_start.up);
    }
    sample.roll = m_start.roll + (m_end.roll - m_start.roll) * blend;
    sample.scale = glm::mix(m_start.scale, m_end.scale, blend);
    sample.distanceInCurve = distance;
    sample.timeInCurve = time;
    sample.curveIndex = m_index;
    return sample;
}

CurveSample BezierCurve::Project(const glm::vec3& point) const {
    int steps = int(m_lengths.size()) - 1;
    std::vector<float> squared(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        glm::vec3 offset = Location(float(i) / float(steps)) - point;
        squared[i] = glm::dot(offset, offset);
    }
    // Local minima of the coarse pass, nearest first
    std::vector<int> candidates;
    for (int i = 0; i <= steps; ++i)
        if ((i == 0 || squared[i] <= squared[i - 1]) && (i == steps || squared[i] <= squared[i + 1]))
            candidates.push_back(i);
    std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) { return squared[a] < squared[b]; });
    if (candidates.size() > size_t(kProjectionCandidates)) candidates.resize(kProjectionCandidates);

    float bestTime = 0.0f;
    float bestSquared = INFINITY;
    for (int i : candidates) {
        float lo = float(std::max(i - 1, 0)) / float(steps);
        float hi = i + 1 >= steps ? 1.0f : float(i + 1) / float(steps);
        float t = RefineNearest(point, lo, hi);
        glm::vec3 offset = Location(t) - point;
        float d = glm::dot(offset, offset);
        if (d < bestSquared || (d == bestSquared && t < bestTime)) {
            bestSquared = d;
            bestTime = t;
        }
    }
    return SampleAtTime(bestTime);
}

float BezierCurve::RefineNearest(const glm::vec3& point, float lo, float hi) const {
    auto squaredAt = [&](float t) {
        glm::vec3 offset = Location(t) - point;
        return glm::dot(offset, offset);
    };
    constexpr float ratio = 0.6180339887498949f;
    float a = lo, b = hi;
    float c = b - ratio * (b - a), d = a + ratio * (b - a);
    float fc = squaredAt(c), fd = squaredAt(d);
    for (int k = 0; k < kGoldenIterations && b - a > 1e-7f; ++k) {
        if (fc <= fd) {
            b = d, d = c, fd = fc;
            c = b - ratio * (b - a);
            fc = squaredAt(c);
        } else {
            a = c, c = d, fc = fd;
            d = a + ratio * (b - a);
            fd = squaredAt(d);
        }
    }
    // The bracket's own ends are candidates too: the nearest point of a curve is often one
    // of its ends, and there it must be the exact end so neighbouring curves tie exactly
    float best = 0.5f * (a + b), bestSquared = squaredAt(best);
    for (float t : {lo, hi}) {
        float s = squaredAt(t);
        if (s <= bestSquared) best = t, bestSquared = s;
    }
    return best;
}

glm::quat CurveSample::Rotation() const {
    return Math::LookRotation(tangent, up) * Math::AngleAxis(roll, glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace Engine
