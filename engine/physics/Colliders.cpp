#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {
namespace {

// Bullet rounds hulls by their margin, outside the points; its 4 cm default is a visible gap
// under a small sliced piece
constexpr btScalar kHullMargin = 0.01f;

float Largest(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The solid hull's centre of mass, from tetrahedra between its faces and an inner point. A sliced
// piece's points lie far from its object's origin, and a body turns about this point
glm::vec3 HullCentroid(const btConvexHullComputer& hull) {
    int count = hull.vertices.size();
    if (count == 0) return glm::vec3(0.0f);
    btVector3 inner(0, 0, 0);
    for (int i = 0; i < count; ++i) inner += hull.vertices[i];
    inner /= btScalar(count);
    btScalar volume = 0;
    btVector3 weighted(0, 0, 0);
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btVector3& a = hull.vertices[first->getSourceVertex()];
        for (const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
             e->getTargetVertex() != first->getSourceVertex(); e = e->getNextEdgeOfFace()) {
            const btVector3& b = hull.vertices[e->getSourceVertex()];
            const btVector3& c = hull.vertices[e->getTargetVertex()];
            btScalar v = btFabs((a - inner).dot((b - inner).cross(c - inner))) / 6;
            volume += v;
            weighted += v * (inner + a + b + c) / 4;
        }
    }
    // Flat or a few points: their middle will do
    return ToGlm(volume > 1e-12f ? weighted / volume : inner);
}

}  // namespace

void BoxCollider::Describe(FieldList<BoxCollider>& f) {
    f.Inherit<Collider>();
    f.Field("size", &BoxCollider::m_size);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    m_size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale, glm::vec3& massCentre) const {
    massCentre = glm::vec3(0.0f);
    glm::vec3 half = glm::abs(m_size * scale) * 0.5f;
    // Bullet keeps its margin inside a box, shrunk to fit small ones
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

float BoxCollider::InnerRadius(const glm::vec3& scale) const {
    glm::vec3 half = glm::abs(m_size * scale) * 0.5f;
    return std::min({half.x, half.y, half.z});
}

void SphereCollider::Describe(FieldList<SphereCollider>& f) {
    f.Inherit<Collider>();
    f.Field("radius", &SphereCollider::m_radius);
}

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale, glm::vec3& massCentre) const {
    massCentre = glm::vec3(0.0f);
    return std::make_unique<btSphereShape>(InnerRadius(scale));
}

float SphereCollider::InnerRadius(const glm::vec3& scale) const { return std::abs(m_radius) * Largest(scale); }

void CapsuleCollider::Describe(FieldList<CapsuleCollider>& f) {
    f.Inherit<Collider>();
    f.Field("radius", &CapsuleCollider::m_radius);
    f.Field("height", &CapsuleCollider::m_height);
    f.Field("direction", &CapsuleCollider::m_direction);
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    m_direction = direction;
    ShapeChanged();
}

void CapsuleCollider::ScaledSize(const glm::vec3& scale, float& radius, float& cylinder) const {
    int axis = int(m_direction);
    glm::vec3 s = glm::abs(scale);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    radius = std::abs(m_radius) * across;
    cylinder = std::max(0.0f, std::abs(m_height) * s[axis] - 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale, glm::vec3& massCentre) const {
    massCentre = glm::vec3(0.0f);
    float radius, cylinder;
    ScaledSize(scale, radius, cylinder);
    switch (m_direction) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case CapsuleDirection::Y: break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

float CapsuleCollider::InnerRadius(const glm::vec3& scale) const {
    float radius, cylinder;
    ScaledSize(scale, radius, cylinder);
    return radius;
}

void MeshCollider::Describe(FieldList<MeshCollider>& f) {
    f.Inherit<Collider>();
    f.Field("vertices", &MeshCollider::m_vertices);
}

void MeshCollider::SetVertices(std::vector<glm::vec3> vertices) {
    m_vertices = std::move(vertices);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale, glm::vec3& massCentre) const {
    std::vector<glm::vec3> points;
    points.reserve(m_vertices.size());
    for (const glm::vec3& v : m_vertices) points.push_back(v * glm::abs(scale));
    btConvexHullComputer hull;
    if (!points.empty()) hull.compute(&points[0].x, int(sizeof(glm::vec3)), int(points.size()), 0.0f, 0.0f);
    massCentre = HullCentroid(hull);
    auto shape = std::make_unique<btConvexHullShape>();
    // Only the hull's corners: interior points would cost every support query
    for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i] - ToBt(massCentre), false);
    if (hull.vertices.size() == 0) shape->addPoint(btVector3(0, 0, 0), false);
    shape->setMargin(kHullMargin);
    shape->recalcLocalAabb();
    return shape;
}

float MeshCollider::InnerRadius(const glm::vec3& scale) const {
    if (m_vertices.empty()) return 0.0f;
    glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const glm::vec3& v : m_vertices) {
        low = glm::min(low, v * glm::abs(scale));
        high = glm::max(high, v * glm::abs(scale));
    }
    // Rough: half the smallest half-extent of the hull's box, since hulls rarely fill it
    glm::vec3 half = (high - low) * 0.5f;
    return 0.5f * std::min({half.x, half.y, half.z});
}

}  // namespace Engine
