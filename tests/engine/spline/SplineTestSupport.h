#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/spline/BezierPath.h"
#include "engine/spline/SplineNode.h"

namespace SplineTest {

inline Engine::SplineNode Node(glm::vec3 position, glm::vec3 direction = glm::vec3(0.0f),
                               glm::vec3 up = glm::vec3(0, 1, 0), float roll = 0.0f) {
    Engine::SplineNode node;
    node.position = position;
    node.direction = direction;
    node.up = up;
    node.roll = roll;
    return node;
}

// Just over 200 m through a level: uneven node spacing, sharp and wide turns, climbs, and
// authored handles both short (the speed changes sharply along the curve) and long
inline std::vector<Engine::SplineNode> LevelNodes() {
    return {Node({0, 0, 0}),     Node({0, 0, 12}),
            Node({3, 0.5f, 30}), Node({14, 1, 38}, {4, 0, 0.5f}),
            Node({22, 1, 40}),   Node({28, 3, 44}, {0.3f, 0, 0.2f}),
            Node({30, 2, 70}),   Node({24, 0, 86}, {-12, 0, 8}),
            Node({10, 2, 96}),   Node({4, 2, 112}),
            Node({12, 0, 124}),  Node({18, 0, 150}),
            Node({14, 0, 172})};
}

// Arc length the slow way: the curve cut into many straight pieces, in double
class DenseReference {
public:
    explicit DenseReference(const std::vector<Engine::BezierCurve>& curves, int piecesPerCurve = 100000) {
        glm::dvec3 previous(curves.front().Start());
        m_points.push_back(previous);
        m_distances.push_back(0.0);
        for (const Engine::BezierCurve& curve : curves) {
            const auto& c = curve.Controls();
            for (int i = 1; i <= piecesPerCurve; ++i) {
                double t = double(i) / piecesPerCurve, u = 1.0 - t;
                glm::dvec3 p = glm::dvec3(c[0]) * (u * u * u) + glm::dvec3(c[1]) * (3 * u * u * t) +
                               glm::dvec3(c[2]) * (3 * u * t * t) + glm::dvec3(c[3]) * (t * t * t);
                m_distances.push_back(m_distances.back() + glm::distance(p, previous));
                m_points.push_back(p);
                previous = p;
            }
        }
    }

    double Length() const { return m_distances.back(); }

    glm::dvec3 LocationAt(double distance) const {
        size_t i = size_t(std::upper_bound(m_distances.begin(), m_distances.end(), distance) - m_distances.begin());
        i = std::clamp<size_t>(i, 1, m_points.size() - 1);
        double span = m_distances[i] - m_distances[i - 1];
        double f = span > 0 ? (distance - m_distances[i - 1]) / span : 0.0;
        return glm::mix(m_points[i - 1], m_points[i], std::clamp(f, 0.0, 1.0));
    }

    // The nearest of the dense points to `point`: squared distance and distance along
    std::pair<double, double> Nearest(const glm::dvec3& point) const {
        double best = 1e300, along = 0.0;
        for (size_t i = 0; i < m_points.size(); ++i) {
            glm::dvec3 d = m_points[i] - point;
            if (double s = glm::dot(d, d); s < best) best = s, along = m_distances[i];
        }
        return {best, along};
    }

private:
    std::vector<glm::dvec3> m_points;
    std::vector<double> m_distances;
};

}  // namespace SplineTest
