#include "engine/spline/BezierPath.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/math/VectorUtils.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

struct Handles {
    glm::vec3 in{0.0f};   // control point before the node
    glm::vec3 out{0.0f};  // control point after it
};

// Inner nodes first: an end node's automatic handle aims at its neighbour's
std::vector<Handles> ChooseHandles(const std::vector<SplineNode>& nodes) {
    size_t count = nodes.size();
    std::vector<Handles> handles(count);
    auto authored = [&](size_t i) { return nodes[i].direction != glm::vec3(0.0f); };
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3& p = nodes[i].position;
        if (authored(i)) {
            handles[i] = {p - nodes[i].direction, p + nodes[i].direction};
        } else if (i > 0 && i + 1 < count) {
            glm::vec3 back = nodes[i - 1].position - p, ahead = nodes[i + 1].position - p;
            glm::vec3 along = Math::Normalize(Math::Normalize(ahead) - Math::Normalize(back));
            handles[i] = {p - along * (glm::length(back) / 3.0f), p + along * (glm::length(ahead) / 3.0f)};
        }
    }
    if (count < 2) return handles;
    auto chordThird = [&](size_t from, size_t to) {
        return nodes[from].position + (nodes[to].position - nodes[from].position) / 3.0f;
    };
    if (!authored(0))
        handles[0].out = count == 2 && !authored(1) ? chordThird(0, 1) : (nodes[0].position + handles[1].in) * 0.5f;
    if (!authored(count - 1))
        handles[count - 1].in = count == 2 && !authored(0)
                                    ? chordThird(count - 1, count - 2)
                                    : (nodes[count - 1].position + handles[count - 2].out) * 0.5f;
    return handles;
}

}  // namespace

BezierPath::BezierPath(const std::vector<SplineNode>& nodes, const glm::mat4& toWorld) {
    if (nodes.size() < 2) return;
    std::vector<Handles> handles = ChooseHandles(nodes);
    auto point = [&](const glm::vec3& p) { return glm::vec3(toWorld * glm::vec4(p, 1.0f)); };
    auto end = [&](const SplineNode& node) {
        return CurveEnd{Math::Normalize(glm::mat3(toWorld) * node.up), node.roll, node.scale};
    };
    m_curves.reserve(nodes.size() - 1);
    m_starts.reserve(nodes.size() - 1);
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        if (nodes[i].position == nodes[i + 1].position)
            Log::Warning("SPLINE", "nodes " + std::to_string(i) + " and " + std::to_string(i + 1) +
                                       " are at the same place; the curve between them has no length");
        m_curves.emplace_back(std::array<glm::vec3, 4>{point(nodes[i].position), point(handles[i].out),
                                                       point(handles[i + 1].in), point(nodes[i + 1].position)},
                              end(nodes[i]), end(nodes[i + 1]), int(i));
        m_starts.push_back(m_length);
        m_length += m_curves.back().Length();
    }
    // For each of as many even stretches of the path as it has curves, the curve its start
    // lies on: a sample starts there and walks at most a few curves on
    size_t buckets = m_curves.size();
    m_bucketCurve.resize(buckets);
    m_bucketsPerMetre = m_length > 0.0f ? float(buckets) / m_length : 0.0f;
    size_t curve = 0;
    for (size_t b = 0; b < buckets; ++b) {
        float at = m_length * float(b) / float(buckets);
        while (curve + 1 < m_curves.size() && m_starts[curve + 1] <= at) ++curve;
        m_bucketCurve[b] = int(curve);
    }
}

CurveSample BezierPath::SampleAtDistance(float distance) const {
    if (m_curves.empty()) return {};
    if (!(distance > 0.0f)) distance = 0.0f;
    const int last = int(m_curves.size()) - 1;
    int index = 0;
    if (m_length > 0.0f) {
        int bucket = std::min(int(distance * m_bucketsPerMetre), last);
        index = m_bucketCurve[size_t(bucket)];
        while (index < last && m_starts[size_t(index) + 1] <= distance) ++index;
    }
    return m_curves[index].SampleAtDistance(distance - m_starts[index]);
}

CurveSample BezierPath::Project(const glm::vec3& pointToProject, float& distanceInSpline) const {
    distanceInSpline = 0.0f;
    const auto& curves = m_curves;
    if (curves.empty()) return {};
    // Nearest boxes first; a curve whose box is farther than the best point so far cannot
    // hold a nearer point, nor an equally near one
    std::vector<std::pair<float, int>> order;
    order.reserve(curves.size());
    for (size_t i = 0; i < curves.size(); ++i)
        order.emplace_back(curves[i].BoundsDistanceSquared(pointToProject), int(i));
    std::sort(order.begin(), order.end());

    CurveSample best;
    float bestSquared = 0.0f;
    int bestIndex = -1;
    for (auto [bound, i] : order) {
        if (bestIndex >= 0 && bound > bestSquared) break;
        CurveSample sample = curves[size_t(i)].Project(pointToProject);
        glm::vec3 offset = sample.location - pointToProject;
        float squared = glm::dot(offset, offset);
        // On equal distances the earlier curve wins
        if (bestIndex < 0 || squared < bestSquared || (squared == bestSquared && i < bestIndex)) {
            best = sample;
            bestSquared = squared;
            bestIndex = i;
        }
    }
    float before = 0.0f;
    for (int i = 0; i < bestIndex; ++i) before += curves[size_t(i)].Length();
    distanceInSpline = best.distanceInCurve + before;
    return best;
}

}  // namespace Engine
