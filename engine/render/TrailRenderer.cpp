#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace Engine {

void TrailRenderer::Describe(FieldList<TrailRenderer>& f) {
    f.Inherit<Renderer>();
    f.Field("m_time", &TrailRenderer::m_time);
    f.Field("m_minVertexDistance", &TrailRenderer::m_minVertexDistance);
    f.Field("m_widthMultiplier", &TrailRenderer::m_widthMultiplier);
    f.Field("m_widthCurve", &TrailRenderer::m_widthCurve);
    f.Field("m_colorGradient", &TrailRenderer::m_colorGradient);
    f.Field("m_emitting", &TrailRenderer::m_emitting);
    f.Field("m_alignment", &TrailRenderer::m_alignment);
    f.Field("m_softEdge", &TrailRenderer::m_softEdge);
    f.Field("m_fadeOverLifetime", &TrailRenderer::m_fadeOverLifetime);
    f.Field("m_minSpeed", &TrailRenderer::m_minSpeed);
}

void TrailRenderer::Clear() {
    m_points.clear();
    m_hasHead = false;
    m_lastTime = -1.0;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail switched back on starts where its object is, not where it was switched off
    Clear();
}

void TrailRenderer::LateUpdate() { Sample(); }

void TrailRenderer::Sample() {
    double now = Time::GameTime();
    const Transform* t = GetTransform();
    glm::vec3 here = t->Position();
    float speed = 0.0f;
    if (m_lastTime >= 0.0 && now > m_lastTime) speed = glm::distance(here, m_lastPosition) / float(now - m_lastTime);
    // Within a frame (a second update at the same time) the last speed stands
    else if (!m_points.empty()) speed = m_points.back().speed;
    m_lastPosition = here;
    m_lastTime = now;
    const Point point{here, now, t->Forward(), speed};
    // The head follows the object between drops; the point before it is the last one dropped
    if (m_hasHead) {
        m_points.pop_back();
        m_hasHead = false;
    }
    if (m_emitting && (m_points.empty() || glm::distance(m_points.back().position, here) >= m_minVertexDistance))
        m_points.push_back(point);
    auto alive = [&](const Point& p) { return now - p.born <= double(m_time); };
    m_points.erase(m_points.begin(), std::find_if(m_points.begin(), m_points.end(), alive));
    if (m_emitting) {
        m_points.push_back(point);
        m_hasHead = true;
    }
}

float TrailRenderer::WidthAt(float t) const {
    float w = m_widthCurve.keys.empty() ? 1.0f : m_widthCurve.Evaluate(t);
    return std::max(w, 0.0f) * m_widthMultiplier;
}

Bounds TrailRenderer::WorldBounds() const {
    if (m_points.empty()) return Bounds(GetTransform()->Position(), glm::vec3(0.0f));
    Bounds b(m_points[0].position, glm::vec3(0.0f));
    for (const Point& p : m_points) b.Encapsulate(p.position);
    b.Expand(m_widthMultiplier);
    return b;
}

std::vector<TrailRenderer::Point> TrailRenderer::Smoothed() const {
    // A fast swing drops points far apart; a Catmull-Rom curve through them keeps the ribbon
    // round instead of a fan of straight pieces, at no more than kMaxSteps pieces a gap
    constexpr int kMaxSteps = 6;
    const float spacing = std::max(m_minVertexDistance, 0.02f);
    const size_t n = m_points.size();
    std::vector<Point> out;
    out.reserve(n * 2);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Point& a = m_points[i];
        const Point& b = m_points[i + 1];
        const float gap = glm::distance(a.position, b.position);
        // The head sits on the point just dropped until the object moves on
        if (gap < 1e-5f) continue;
        out.push_back(a);
        int steps = std::min(kMaxSteps, int(std::ceil(gap / spacing)));
        if (steps < 2) continue;
        const glm::vec3 before = i > 0 ? m_points[i - 1].position : 2.0f * a.position - b.position;
        const glm::vec3 after = i + 2 < n ? m_points[i + 2].position : 2.0f * b.position - a.position;
        for (int k = 1; k < steps; ++k) {
            float u = float(k) / float(steps), u2 = u * u, u3 = u2 * u;
            glm::vec3 p = 0.5f * (2.0f * a.position + (b.position - before) * u +
                                  (2.0f * before - 5.0f * a.position + 4.0f * b.position - after) * u2 +
                                  (3.0f * a.position - before - 3.0f * b.position + after) * u3);
            glm::vec3 forward = glm::mix(a.forward, b.forward, u);
            out.push_back({p, a.born + (b.born - a.born) * double(u), forward, a.speed + (b.speed - a.speed) * u});
        }
    }
    if (n > 0) out.push_back(m_points.back());
    return out;
}

TrailRenderer::Ribbon TrailRenderer::BuildRibbon(const glm::vec3& viewPosition, const glm::vec3& viewRight) const {
    Ribbon ribbon;
    ribbon.columns = m_softEdge ? 3 : 2;
    if (m_points.size() < 2) return ribbon;
    const std::vector<Point> points = Smoothed();
    const size_t n = points.size();
    const double now = Time::GameTime();

    // Position along the trail by distance: t is 0 at the object and 1 at the tail
    std::vector<float> along(n, 0.0f);
    for (size_t i = n - 1; i-- > 0;)
        along[i] = along[i + 1] + glm::distance(points[i].position, points[i + 1].position);
    const float length = std::max(along[0], 1e-6f);

    bool anyShows = false;
    for (size_t i = 0; i < n; ++i) {
        const Point& point = points[i];
        glm::vec3 side;
        if (m_alignment == TrailAlignment::ObjectForward) {
            side = point.forward;
        } else {
            glm::vec3 tangent = points[std::min(i + 1, n - 1)].position - points[i > 0 ? i - 1 : 0].position;
            side = glm::cross(tangent, viewPosition - point.position);
        }
        float sideLength = glm::length(side);
        side = sideLength > 1e-8f ? side / sideLength : viewRight;
        const float t = along[i] / length;
        const float half = WidthAt(t) * 0.5f;
        Color color = m_colorGradient.Evaluate(t);
        if (m_fadeOverLifetime && m_time > 0.0f)
            color.a *= std::clamp(1.0f - float(now - point.born) / m_time, 0.0f, 1.0f);
        if (m_minSpeed > 0.0f) color.a *= std::clamp((point.speed - m_minSpeed) / m_minSpeed, 0.0f, 1.0f);
        anyShows = anyShows || color.a > 0.0f;
        Color clear = color;
        clear.a = 0.0f;
        ribbon.positions.push_back(point.position - side * half);
        ribbon.colors.push_back(m_softEdge ? clear : color);
        if (m_softEdge) {
            ribbon.positions.push_back(point.position);
            ribbon.colors.push_back(color);
        }
        ribbon.positions.push_back(point.position + side * half);
        ribbon.colors.push_back(m_softEdge ? clear : color);
    }
    if (!anyShows) return Ribbon{{}, {}, {}, ribbon.columns};

    // Wound to face the camera, so materials that cull back faces still show it
    const uint32_t columns = uint32_t(ribbon.columns);
    for (uint32_t row = 0; row + 1 < uint32_t(n); ++row) {
        for (uint32_t column = 0; column + 1 < columns; ++column) {
            uint32_t a = row * columns + column, b = a + 1, c = a + columns + 1, d = a + columns;
            const std::vector<glm::vec3>& p = ribbon.positions;
            glm::vec3 normal = glm::cross(p[b] - p[a], p[c] - p[a]);
            if (glm::dot(normal, viewPosition - p[a]) >= 0.0f)
                ribbon.indices.insert(ribbon.indices.end(), {a, b, c, a, c, d});
            else ribbon.indices.insert(ribbon.indices.end(), {a, c, b, a, d, c});
        }
    }
    return ribbon;
}

float TrailRenderer::DistanceTo(const glm::vec3& point) const {
    float best = std::numeric_limits<float>::infinity();
    for (const Point& p : m_points)
        best = std::min(best, std::max(glm::distance(point, p.position) - m_widthMultiplier * 0.5f, 0.0f));
    return best;
}

void TrailRenderer::Submit(const CameraView& view, DrawList& list) {
    const Material* material = SharedMaterial().get();
    if (!material || m_points.size() < 2) return;
    Bounds bounds = WorldBounds();
    if (!view.Sees(bounds)) return;
    const Ribbon ribbon = BuildRibbon(view.position, view.right);
    if (ribbon.indices.empty()) return;

    auto& vertices = list.DynamicVertices();
    auto& indices = list.DynamicIndices();
    const uint32_t base = uint32_t(vertices.size());
    const uint32_t firstIndex = uint32_t(indices.size());
    const int columns = ribbon.columns;
    for (size_t i = 0; i < ribbon.positions.size(); ++i) {
        // u runs along the trail, v across it
        float u = 1.0f - float(i / size_t(columns)) / float(std::max(ribbon.Rows() - 1, 1));
        float v = float(i % size_t(columns)) / float(columns - 1);
        vertices.push_back({ribbon.positions[i], Color32(ribbon.colors[i]), {u, v}});
    }
    for (uint32_t index : ribbon.indices) indices.push_back(base + index);
    list.AddDynamic(*material, firstIndex, uint32_t(indices.size()) - firstIndex, view.DepthOf(bounds.center));
}

}  // namespace Engine
