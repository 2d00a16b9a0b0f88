#include "engine/physics/Physics.h"

#include "engine/loop/FrameLoop.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Assert.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

Detail::PhysicsWorld& World() { return Detail::PhysicsWorld::Get(); }

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

glm::vec3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const glm::vec3& gravity) { World().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return World().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    SW_ASSERT(ValidLayer(layerA) && ValidLayer(layerB), "layer out of range");
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !((World().CollisionRow(layerA) >> layerB) & 1u);
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
    SW_ASSERT(ValidLayer(layer), "layer out of range");
    return ValidLayer(layer) ? World().CollisionRow(layer) : 0u;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction query) {
    RaycastHit found;
    if (World().Raycast(origin, direction, maxDistance, layerMask, query, {&found, 1}, true) == 0) return false;
    hit = found;
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction query) {
    // Counted first with a generous buffer, then grown only if the world held more
    std::vector<RaycastHit> hits(64);
    for (;;) {
        int count = World().Raycast(origin, direction, maxDistance, layerMask, query, hits, false);
        if (size_t(count) < hits.size()) {
            hits.resize(size_t(count));
            return hits;
        }
        hits.resize(hits.size() * 4);
    }
}

int Physics::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                             float maxDistance, uint32_t layerMask, QueryTriggerInteraction query) {
    return World().Raycast(origin, direction, maxDistance, layerMask, query, results, false);
}

void Physics::Simulate(float seconds) { World().Step(seconds); }

void Physics::SyncTransforms() { World().SyncTransforms(); }

int Physics::AttachToFrameLoop(FrameLoop& loop) {
    return loop.AddHook(FrameStage::PhysicsStep, [] { Simulate(Time::FixedDeltaTime()); });
}

void Physics::Reset() { World().ResetSettings(); }

}  // namespace Engine
