#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Which way a trail's width runs: across the view (a ribbon that faces the camera), or along
// the object's own forward axis as it was when each point was dropped, so a trail on a blade
// sweeps the surface the blade's edge passed through
enum class TrailAlignment { View, ObjectForward };

}  // namespace Engine

SW_ENUM_NAMES(Engine::TrailAlignment, {"View", Engine::TrailAlignment::View},
              {"ObjectForward", Engine::TrailAlignment::ObjectForward});

namespace Engine {

// A ribbon left behind by its object: a point is dropped each time the object has moved
// `minVertexDistance`, and each point fades after `time` seconds of game time. Width and
// colour vary along it, from the object (0) to the tail (1). Between points far apart the
// ribbon is drawn along a smooth curve through them; with a soft edge it fades out towards
// both sides; with `minSpeed` above 0 the parts dropped while the object moved slower than
// that are not drawn (and fade in up to twice that speed), so an object at rest or barely
// moving leaves nothing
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
    TrailAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TrailAlignment alignment) { m_alignment = alignment; }
    // The colour's alpha falls to 0 across the width's outer halves
    void SetSoftEdge(bool soft) { m_softEdge = soft; }
    // Each point's alpha also falls from 1 to 0 over the point's life
    void SetFadeOverLifetime(bool fade) { m_fadeOverLifetime = fade; }
    // Metres per second; 0 draws whatever the speed
    void SetMinSpeed(float speed) { m_minSpeed = speed; }
    // While off, no new points are dropped; the old ones still fade
    bool Emitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    // Forgets every point (after a teleport, so no streak joins the old place to the new)
    void Clear();

    // Points, the object's own position last, as of the last update
    int PositionCount() const { return int(m_points.size()); }
    glm::vec3 GetPosition(int index) const { return m_points[size_t(index)].position; }

    float WidthAt(float t) const;
    // The ribbon as it would be drawn for this view: rows across its width from the tail to
    // the object (two vertices a row, three with a soft edge) and their triangles. Empty when
    // nothing shows
    struct Ribbon {
        std::vector<glm::vec3> positions;
        std::vector<Color> colors;
        std::vector<uint32_t> indices;
        int columns = 2;
        int Rows() const { return positions.empty() ? 0 : int(positions.size()) / columns; }
    };
    Ribbon BuildRibbon(const glm::vec3& viewPosition, const glm::vec3& viewRight) const;
    Bounds WorldBounds() const override;
    float DistanceTo(const glm::vec3& point) const override;
    void Submit(const CameraView& view, DrawList& list) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        glm::vec3 position;
        double born;
        glm::vec3 forward;  // the object's forward axis when it was dropped
        float speed;        // metres per second since the point before
    };
    void Sample();
    // The points with more between those far apart, along a smooth curve through them
    std::vector<Point> Smoothed() const;

    float m_time = 0.35f;
    float m_minVertexDistance = 0.05f;
    float m_widthMultiplier = 0.2f;
    AnimationCurve m_widthCurve;
    Gradient m_colorGradient;
    bool m_emitting = true;
    TrailAlignment m_alignment = TrailAlignment::View;
    bool m_softEdge = false;
    bool m_fadeOverLifetime = false;
    float m_minSpeed = 0.0f;
    std::vector<Point> m_points;  // oldest first
    glm::vec3 m_lastPosition{0.0f};
    double m_lastTime = -1.0;
    bool m_hasHead = false;  // the last point follows the object
};

}  // namespace Engine
