#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/spline/BezierPath.h"
#include "engine/spline/CurveSample.h"
#include "engine/spline/SplineNode.h"

namespace Engine {

// A level's path: nodes authored in the space of this component's object, joined by cubic
// Bezier curves (see BezierPath for how the handles are chosen). Everything it answers is
// in world space, so samples can be used as world positions directly. The curves are
// measured again on the first question after the nodes or the object's pose changed.
//
//     {"type": "Spline", "fields": {"nodes": [{"position": [0, 0, 0]},
//                                             {"position": [0, 0, 20], "up": [0, 1, 0]},
//                                             {"position": [5, 1, 40], "direction": [0, 0, 6]}]}}
class Spline final : public Behaviour {
public:
    static void Describe(FieldList<Spline>& f) { f.Field("nodes", &Spline::m_nodes); }

    // As authored, in the object's space
    const std::vector<SplineNode>& Nodes() const { return m_nodes; }
    int NodeCount() const { return int(m_nodes.size()); }
    // World position of node `index`; the origin for an index out of range (asserts)
    glm::vec3 NodePosition(int index) const;

    void SetNodes(std::vector<SplineNode> nodes);
    void SetNode(int index, const SplineNode& node);
    void AddNode(const SplineNode& node);
    // `index` 0..NodeCount(); out of range asserts and changes nothing
    void InsertNode(int index, const SplineNode& node);
    void RemoveNode(int index);

    // One curve between each pair of consecutive nodes, in world space
    const std::vector<BezierCurve>& Curves() const { return Current().Curves(); }
    // Metres, the sum of the curve lengths
    float Length() const { return Current().Length(); }
    // `distance` in metres from the first node, clamped to 0..Length(). Cheap enough for
    // every mover every frame
    CurveSample GetSampleAtDistance(float distance) const { return Current().SampleAtDistance(distance); }
    // The nearest sample of the whole path and its distance from the start (see BezierPath)
    CurveSample Project(const glm::vec3& point, float& distanceInSpline) const {
        return Current().Project(point, distanceInSpline);
    }

private:
    const BezierPath& Current() const;

    std::vector<SplineNode> m_nodes;
    mutable BezierPath m_path;
    mutable glm::mat4 m_builtFor{1.0f};
    mutable bool m_dirty = true;
};

}  // namespace Engine
