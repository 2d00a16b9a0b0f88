#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine::Detail {
namespace {

// Longer rays lose too much precision in single-precision hit fractions
constexpr float kLongestRay = 100000.0f;

// Filters by the broadphase (the layers of a whole body) first, then by the hit collider's own
// layer; writes into the caller's span, nearest only or every hit in the order Bullet finds them
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(uint32_t layerMask, bool hitTriggers, std::span<RaycastHit> out, bool nearestOnly)
        : m_layerMask(layerMask), m_hitTriggers(hitTriggers), m_out(out), m_nearestOnly(nearestOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(uint32_t(proxy->m_collisionFilterGroup) & m_layerMask)) return false;
        const Actor* actor = ActorOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return actor && (m_hitTriggers || actor->kind != ActorKind::Trigger);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const Actor* actor = ActorOf(result.m_collisionObject);
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = actor->ColliderAt(child);
        if (!collider || !((m_layerMask >> PhysicsWorld::StateOf(*collider).layer) & 1u)) return m_closestHitFraction;
        if (m_nearestOnly ? m_count && result.m_hitFraction >= m_closestHitFraction : m_count >= m_out.size())
            return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit& hit = m_out[m_nearestOnly ? 0 : m_count];
        hit.distance = result.m_hitFraction;  // a fraction until Finish
        hit.normal = ToGlm(normal.length2() > 0 ? normal.normalized() : normal);
        hit.collider = collider;
        hit.rigidbody = collider->AttachedRigidbody();
        hit.transform = hit.rigidbody ? hit.rigidbody->GetTransform() : collider->GetTransform();
        m_collisionObject = result.m_collisionObject;
        if (m_nearestOnly) {
            m_count = 1;
            m_closestHitFraction = result.m_hitFraction;
        } else {
            ++m_count;
        }
        return m_closestHitFraction;
    }

    size_t Count() const { return m_count; }

private:
    uint32_t m_layerMask;
    bool m_hitTriggers;
    std::span<RaycastHit> m_out;
    bool m_nearestOnly;
    size_t m_count = 0;
};

}  // namespace

int PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                          QueryTriggerInteraction query, std::span<RaycastHit> out, bool nearestOnly) {
    float length = glm::length(direction);
    if (out.empty() || !(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return 0;
    glm::vec3 unit = direction / length;
    float reach = std::min(maxDistance, kLongestRay);
    bool hitTriggers = query == QueryTriggerInteraction::Collide ||
                       (query == QueryTriggerInteraction::UseGlobal && m_queriesHitTriggers);
    RayCollector collector(layerMask, hitTriggers, out, nearestOnly);
    btVector3 from = ToBt(origin);
    m_world->rayTest(from, ToBt(origin + unit * reach), collector);
    for (size_t i = 0; i < collector.Count(); ++i) {
        RaycastHit& hit = out[i];
        hit.distance *= reach;
        hit.point = origin + unit * hit.distance;
    }
    return int(collector.Count());
}

}  // namespace Engine::Detail
