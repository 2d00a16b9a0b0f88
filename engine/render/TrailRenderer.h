#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace Engine {

// A ribbon left behind by its object: a point is dropped each time the object has moved
// `minVertexDistance`, and each point fades after `time` seconds of game time. The ribbon
// faces the camera; width and colour vary along it, from the object (0) to the tail (1)
class TrailRenderer : public Renderer {
public:
    static void Describe(FieldList<TrailRenderer>& f);

    // Seconds a point lives
    float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    float MinVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance; }
    // Width at t along the trail is widthCurve(t) x widthMultiplier (the curve empty: 1)
    void SetWidthCurve(AnimationCurve curve) { m_widthCurve = std::move(curve); }
    float WidthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float width) { m_widthMultiplier = width; }
    void SetColorGradient(Gradient gradient) { m_colorGradient = std::move(gradient); }
    const Gradient& ColorGradient() const { return m_colorGradient; }
    // While off, no new points are dropped; the old ones still fade
    bool Emitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    // Forgets every point (after a teleport, so no streak joins the old place to the new)
    void Clear();

    // Points, the object's own position last, as of the last update
    int PositionCount() const { return int(m_points.size()); }
    glm::vec3 GetPosition(int index) const { return m_points[size_t(index)].position; }

    float WidthAt(float t) const;
    Bounds WorldBounds() const override;
    void Submit(const CameraView& view, DrawList& list) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        glm::vec3 position;
        double born;
    };
    void Sample();

    float m_time = 0.35f;
    float m_minVertexDistance = 0.05f;
    float m_widthMultiplier = 0.2f;
    AnimationCurve m_widthCurve;
    Gradient m_colorGradient;
    bool m_emitting = true;
    std::vector<Point> m_points;  // oldest first
    bool m_hasHead = false;       // the last point follows the object
};

}  // namespace Engine
