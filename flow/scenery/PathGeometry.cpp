#include "flow/scenery/PathGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/spline/CurveSample.h"
#include "engine/spline/Spline.h"

namespace Game::Scenery {

PathPolyline::PathPolyline(const Engine::Spline& path, float spacing) {
    m_length = path.Length();
    if (path.Curves().empty() || m_length <= 0.0f) return;
    // Bounded, so that a path of absurd length (or an infinite one) costs no more than a long level
    constexpr float kMaxSteps = 1 << 20;
    float wanted = std::ceil(m_length / std::max(spacing, 0.05f));
    int steps = wanted >= kMaxSteps ? int(kMaxSteps) : wanted >= 1.0f ? int(wanted) : 1;
    m_points.reserve(size_t(steps + 1));
    m_distances.reserve(size_t(steps + 1));
    m_min = glm::vec2(std::numeric_limits<float>::max());
    m_max = -m_min;
    for (int i = 0; i <= steps; ++i) {
        float d = m_length * float(i) / float(steps);
        glm::vec3 p = path.GetSampleAtDistance(d).location;
        m_points.push_back(p);
        m_distances.push_back(d);
        m_min = glm::min(m_min, glm::vec2(p.x, p.z));
        m_max = glm::max(m_max, glm::vec2(p.x, p.z));
    }
    constexpr size_t kPiecesPerChunk = 12;
    for (size_t first = 0; first + 1 < m_points.size(); first += kPiecesPerChunk) {
        Chunk chunk{glm::vec2(m_points[first].x, m_points[first].z), glm::vec2(m_points[first].x, m_points[first].z),
                    first, std::min(first + kPiecesPerChunk, m_points.size() - 1)};
        for (size_t i = first; i <= chunk.last; ++i) {
            chunk.min = glm::min(chunk.min, glm::vec2(m_points[i].x, m_points[i].z));
            chunk.max = glm::max(chunk.max, glm::vec2(m_points[i].x, m_points[i].z));
        }
        m_chunks.push_back(chunk);
    }
}

void PathPolyline::NearestIn(const Chunk& chunk, const glm::vec2& xz, float& bestSq, PathProximity& best) const {
    for (size_t i = chunk.first; i < chunk.last; ++i) {
        glm::vec2 a(m_points[i].x, m_points[i].z), b(m_points[i + 1].x, m_points[i + 1].z);
        glm::vec2 ab = b - a;
        float lengthSq = glm::dot(ab, ab);
        float t = lengthSq > 1e-10f ? std::clamp(glm::dot(xz - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
        glm::vec2 offset = xz - (a + ab * t);
        float dSq = glm::dot(offset, offset);
        if (dSq >= bestSq) continue;
        bestSq = dSq;
        best.pathDistance = m_distances[i] + (m_distances[i + 1] - m_distances[i]) * t;
        best.pathHeight = m_points[i].y + (m_points[i + 1].y - m_points[i].y) * t;
    }
}

PathProximity PathPolyline::Nearest(const glm::vec2& xz) const {
    PathProximity best;
    if (Empty()) return best;
    auto boxDistanceSq = [&xz](const Chunk& c) {
        glm::vec2 outside = glm::max(glm::max(c.min - xz, xz - c.max), glm::vec2(0.0f));
        return glm::dot(outside, outside);
    };
    // The run whose box is nearest first, then only the runs that could still beat it
    size_t nearest = 0;
    float nearestSq = std::numeric_limits<float>::max();
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        float dSq = boxDistanceSq(m_chunks[c]);
        if (dSq < nearestSq) nearestSq = dSq, nearest = c;
    }
    float bestSq = std::numeric_limits<float>::max();
    NearestIn(m_chunks[nearest], xz, bestSq, best);
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        if (c != nearest && boxDistanceSq(m_chunks[c]) < bestSq) NearestIn(m_chunks[c], xz, bestSq, best);
    }
    best.distance = std::sqrt(bestSq);
    return best;
}

PathFrame FrameOf(const Engine::CurveSample& sample) {
    glm::quat rotation = sample.Rotation();
    return {rotation * glm::vec3(0, 0, 1), rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0)};
}

PathFrame LevelFrameOf(const Engine::CurveSample& sample) {
    PathFrame frame;
    glm::vec3 flat(sample.tangent.x, 0.0f, sample.tangent.z);
    if (glm::dot(flat, flat) < 1e-8f) return frame;
    frame.forward = glm::normalize(flat);
    frame.right = glm::cross(frame.up, frame.forward);
    return frame;
}

namespace {

float Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffffu) / float(0xffffff) * 2.0f - 1.0f;
}

// A whole cell coordinate as a lattice index. Cells repeat every 2^32, which no level comes near;
// wrapping keeps coordinates of any size (or none: NaN, infinity) off the integer's limits, and
// leaves every cell a level uses as it was
uint32_t CellIndex(float cell) {
    if (!std::isfinite(cell)) return 0;
    return uint32_t(int64_t(std::fmod(double(cell), 4294967296.0)));
}

}  // namespace

float ValueNoise(glm::vec2 p, uint32_t seed) {
    glm::vec2 cell = glm::floor(p);
    glm::vec2 f = p - cell;
    glm::vec2 s = f * f * (3.0f - 2.0f * f);
    uint32_t x = CellIndex(cell.x), y = CellIndex(cell.y);
    float a = Hash(x, y, seed), b = Hash(x + 1, y, seed), c = Hash(x, y + 1, seed), d = Hash(x + 1, y + 1, seed);
    return glm::mix(glm::mix(a, b, s.x), glm::mix(c, d, s.x), s.y);
}

float FractalNoise(glm::vec2 p, uint32_t seed, int octaves) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(p, seed + uint32_t(i) * 101u) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
        p = p * 2.03f + glm::vec2(17.3f, -9.1f);
    }
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace Game::Scenery
