#include "engine/spline/Spline.h"

#include "engine/core/Transform.h"
#include "engine/platform/Assert.h"

namespace Engine {

glm::vec3 Spline::NodePosition(int index) const {
    SW_ASSERT(index >= 0 && index < NodeCount(), "node index out of range");
    if (index < 0 || index >= NodeCount()) return glm::vec3(0.0f);
    return GetTransform()->TransformPoint(m_nodes[index].position);
}

void Spline::SetNodes(std::vector<SplineNode> nodes) {
    m_nodes = std::move(nodes);
    m_dirty = true;
}

void Spline::SetNode(int index, const SplineNode& node) {
    SW_ASSERT(index >= 0 && index < NodeCount(), "node index out of range");
    if (index < 0 || index >= NodeCount()) return;
    m_nodes[index] = node;
    m_dirty = true;
}

void Spline::AddNode(const SplineNode& node) {
    m_nodes.push_back(node);
    m_dirty = true;
}

void Spline::InsertNode(int index, const SplineNode& node) {
    SW_ASSERT(index >= 0 && index <= NodeCount(), "node index out of range");
    if (index < 0 || index > NodeCount()) return;
    m_nodes.insert(m_nodes.begin() + index, node);
    m_dirty = true;
}

void Spline::RemoveNode(int index) {
    SW_ASSERT(index >= 0 && index < NodeCount(), "node index out of range");
    if (index < 0 || index >= NodeCount()) return;
    m_nodes.erase(m_nodes.begin() + index);
    m_dirty = true;
}

const BezierPath& Spline::Current() const {
    // A cached world matrix makes this a comparison when nothing moved
    const glm::mat4& toWorld = GetTransform()->LocalToWorldMatrix();
    if (m_dirty || toWorld != m_builtFor) {
        m_path = BezierPath(m_nodes, toWorld);
        m_builtFor = toWorld;
        m_dirty = false;
    }
    return m_path;
}

}  // namespace Engine
