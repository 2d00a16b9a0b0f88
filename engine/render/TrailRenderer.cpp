#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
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
}

void TrailRenderer::Clear() {
    m_points.clear();
    m_hasHead = false;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail switched back on starts where its object is, not where it was switched off
    Clear();
}

void TrailRenderer::LateUpdate() { Sample(); }

void TrailRenderer::Sample() {
    double now = Time::GameTime();
    glm::vec3 here = GetTransform()->Position();
    // The head follows the object between drops; the point before it is the last one dropped
    if (m_hasHead) {
        m_points.pop_back();
        m_hasHead = false;
    }
    if (m_emitting && (m_points.empty() || glm::distance(m_points.back().position, here) >= m_minVertexDistance))
        m_points.push_back({here, now});
    auto alive = [&](const Point& p) { return now - p.born <= double(m_time); };
    m_points.erase(m_points.begin(), std::find_if(m_points.begin(), m_points.end(), alive));
    if (m_emitting) {
        m_points.push_back({here, now});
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

void TrailRenderer::Submit(const CameraView& view, DrawList& list) {
    const Material* material = SharedMaterial().get();
    if (!material || m_points.size() < 2) return;
    Bounds bounds = WorldBounds();
    if (!view.Sees(bounds)) return;

    // Position along the trail by distance: t is 0 at the object and 1 at the tail
    size_t n = m_points.size();
    std::vector<float> along(n, 0.0f);
    for (size_t i = n - 1; i-- > 0;)
        along[i] = along[i + 1] + glm::distance(m_points[i].position, m_points[i + 1].position);
    float length = std::max(along[0], 1e-6f);

    auto& vertices = list.DynamicVertices();
    auto& indices = list.DynamicIndices();
    uint32_t base = uint32_t(vertices.size());
    uint32_t firstIndex = uint32_t(indices.size());
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& p = m_points[i].position;
        glm::vec3 tangent = m_points[std::min(i + 1, n - 1)].position - m_points[i > 0 ? i - 1 : 0].position;
        glm::vec3 side = glm::cross(tangent, view.position - p);
        float sideLength = glm::length(side);
        side = sideLength > 1e-8f ? side / sideLength : view.right;
        float t = along[i] / length;
        float half = WidthAt(t) * 0.5f;
        Color32 color(m_colorGradient.Evaluate(t));
        vertices.push_back({p - side * half, color, {t, 0.0f}});
        vertices.push_back({p + side * half, color, {t, 1.0f}});
    }
    for (uint32_t i = 0; i + 1 < uint32_t(n); ++i) {
        uint32_t a = base + 2 * i, b = a + 1, c = a + 3, d = a + 2;
        // Wound to face the camera, so materials that cull back faces still show it
        glm::vec3 normal =
            glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
        bool facing = glm::dot(normal, view.position - vertices[a].position) >= 0.0f;
        if (facing) indices.insert(indices.end(), {a, b, c, a, c, d});
        else indices.insert(indices.end(), {a, c, b, a, d, c});
    }
    list.AddDynamic(*material, firstIndex, uint32_t(indices.size()) - firstIndex, view.DepthOf(bounds.center));
}

}  // namespace Engine
