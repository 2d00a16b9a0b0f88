#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace Engine {

class FrameLoop;

// Whether a query sees trigger volumes; UseGlobal follows Physics::QueriesHitTriggers
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The physics world: settings, the layer collision matrix, the step and the ray casts.
// Objects moved by the game reach the simulation at the next step; queries see the world as
// the last step (or SyncTransforms) left it.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    // Everything but the built-in "Ignore Raycast" layer (2)
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // m/s²; (0, -9.81, 0) at start-up
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
    // Whether queries with UseGlobal see trigger volumes; true at start-up
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Layers collide with every layer at start-up. Contacts, triggers and the layer masks of
    // ray casts are filtered by the layer of each collider's own object
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers `layer` collides with, one bit each
    static uint32_t GetLayerCollisionMask(int layer);

    // The nearest hit along the ray within `maxDistance`; false when there is none. The direction
    // need not be unit length (a zero one hits nothing). A ray that starts inside a collider
    // does not hit that collider
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Every hit, in no particular order
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Writes at most results.size() hits, in the order the world finds them, and allocates
    // nothing; returns how many it wrote
    static int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                               float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    // One step of `seconds`: transforms the game moved go into the world, the world steps,
    // dynamic bodies' transforms come back, then the contact notices go out
    static void Simulate(float seconds);
    // Brings the world up to date with the transforms now, without stepping (for queries)
    static void SyncTransforms();
    // Steps the world in each fixed step of the loop, with the fixed step length of the time;
    // returns the hook's id
    static int AttachToFrameLoop(FrameLoop& loop);

    // Back to the start-up settings (gravity, trigger policy, every layer colliding). Bodies
    // and colliders are not touched: tests reset the world of objects first
    static void Reset();
};

}  // namespace Engine
