#pragma once

// The engine side of the physics layer, on Bullet. Only this folder's sources include it.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IContactListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::Detail {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Behaviours on one object that implement IContactListener. Rebuilt when the object's
// components change, which the signature (their ids) tells
struct ListenerCache {
    uint64_t signature = 0;
    std::vector<std::pair<Handle<Behaviour>, IContactListener*>> listeners;

    void Refresh(const GameObject& go);
};

struct Actor;

struct ColliderState {
    std::unique_ptr<btCollisionShape> shape;
    Actor* actor = nullptr;  // nullptr while out of the world
    int childIndex = -1;     // in the actor's compound shape, -1 for a lone shape
    uint32_t serial = 0;     // non-zero while in the world, new each time it joins
    int layer = 0;
    glm::vec3 scale{1.0f};                           // the world scale the shape was built for
    glm::vec3 massCentre{0.0f};                      // the shape's origin, from the collider's centre
    btTransform local = btTransform::getIdentity();  // collider frame in the actor owner's frame
    glm::mat4 syncedMatrix{0.0f};                    // its object's world matrix at the last sync
    int pairCount = 0;
    ListenerCache ownListeners, bodyListeners;
};

enum class ActorKind : uint8_t { Static, Trigger, Body };

// One Bullet collision object: a static collider, a trigger volume (alone, or following the
// body it is attached to), or a body with all its solid colliders
struct Actor {
    ActorKind kind = ActorKind::Static;
    Rigidbody* body = nullptr;   // the body itself, or the body a trigger moves with
    Transform* owner = nullptr;  // the transform the Bullet object follows
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> ownShape;       // a body's compound or empty shape
    std::vector<Collider*> colliders;                 // compound child order
    btTransform offset = btTransform::getIdentity();  // owner frame -> Bullet object frame
    btTransform offsetInverse = btTransform::getIdentity();
    glm::mat4 syncedMatrix{0.0f};
    btVector3 velocityBeforeStep{0, 0, 0};  // what a contact begun in the step reports
    size_t index = 0;                       // in the world's list
    int group = 0;
    int mask = 0;
    bool inWorld = false;
    bool hasChildren = false;  // colliders on other objects than the owner
    bool stale = false;        // lost a collider without a rebuild

    btRigidBody* Rigid() const { return static_cast<btRigidBody*>(object.get()); }
    bool IsDynamic() const { return kind == ActorKind::Body && !body->IsKinematic(); }
    // A compound child's collider, or the lone one for -1
    Collider* ColliderAt(int childIndex) const;
    static bool MayInteract(const Actor& a, const Actor& b);
};

inline Actor* ActorOf(const btCollisionObject* object) { return static_cast<Actor*>(object->getUserPointer()); }

// A solid contact as it was when it began, seen from the pair's first collider
struct ContactSnapshot {
    int count = 0;
    std::array<glm::vec3, 4> points{};
    std::array<glm::vec3, 4> normals{};  // from the second collider towards the first
    std::array<float, 4> separations{};
    glm::vec3 velocityFirst{0.0f};
    glm::vec3 velocitySecond{0.0f};
    glm::vec3 impulseOnFirst{0.0f};
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void AddCollider(Collider& collider);
    // With `notify`, the pairs it was in end with their notices
    void RemoveCollider(Collider& collider, bool notify = true);
    void RebuildCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void UpdateBody(Rigidbody& body);
    // From destructors that ran without OnDisable (the end of the process): no notices and no
    // other component is touched
    void ForgetCollider(Collider& collider);
    void ForgetBody(Rigidbody& body);

    void Step(float seconds);
    void SyncTransforms();

    int Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                QueryTriggerInteraction query, std::span<RaycastHit> out, bool nearestOnly);

    glm::vec3 Gravity() const { return m_gravity; }
    void SetGravity(const glm::vec3& gravity);
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    uint32_t CollisionRow(int layer) const { return m_rows[size_t(layer)]; }
    void SetLayersCollide(int a, int b, bool collide);
    // The whole matrix at once, one row per layer (kept symmetric by the caller)
    void SetCollisionRows(const std::array<uint32_t, 32>& rows);
    void ResetSettings();

    static ColliderState& StateOf(Collider& collider) { return *collider.m_state; }
    static const ColliderState& StateOf(const Collider& collider) { return *collider.m_state; }

private:
    struct ContactPair {
        Collider* first = nullptr;  // the lower serial
        Collider* second = nullptr;
        uint32_t stamp = 0;
        uint8_t notified = 0;  // bit 0: the first's side had its begin notice, bit 1: the second's
        bool trigger = false;
    };
    struct PendingBegin {
        uint64_t key;
        ContactSnapshot snapshot;
    };
    struct PendingEnd {
        Handle<Collider> first, second;
        uint8_t notified;
        bool trigger;
    };
    // A kinematic body with continuous detection that the game moved since the last step:
    // where its Bullet object was then
    struct Sweep {
        Actor* actor;
        btTransform from;
    };

    PhysicsWorld();

    // Actors
    Actor* NewActor(ActorKind kind);
    void DestroyActor(Actor* actor);
    void AddToWorld(Actor& actor);
    void RemoveFromWorld(Actor& actor);
    void MakeLoneActor(Collider& collider, ActorKind kind, Rigidbody* body);
    void Attach(Collider& collider, Rigidbody* body);
    void Detach(Collider& collider);
    void RebuildBody(Actor& actor);
    btCollisionShape* AssembleShape(Actor& actor);
    void ApplyBodySettings(Actor& actor, const btVector3& inertia);
    void ApplyDamping(Actor& actor);
    void RefreshFilter(Actor& actor);
    void LayerBits(const Actor& actor, int& group, int& mask) const;
    Rigidbody* FindBody(const Collider& collider) const;
    static bool AboutToLeave(const Behaviour& behaviour);
    btTransform LocalPose(const Collider& collider, const Transform& owner) const;
    void BuildShape(Collider& collider);
    void RefreshShapes(Actor& actor);

    // Transforms in and out
    // Without `stepping` (a sync for queries) moves and pushes wait for the step
    void SyncIn(float seconds, bool stepping);
    void SyncActor(Actor& actor, float seconds, bool stepping);
    bool SyncChildren(Actor& actor);
    bool ShapesOutOfDate(const Actor& actor) const;
    bool LayersChanged(const Actor& actor) const;
    void Place(Actor& actor, bool teleport);
    void MoveBody(Actor& actor);
    void ApplyPushes(Actor& actor, float seconds);
    void SyncOut();

    // Contacts
    void CollectContacts();
    void Touch(Collider& a, Collider& b, const btPersistentManifold& manifold);
    // The pair's entry, stamped for this step; `inserted` when it begins now
    ContactPair& StampPair(Collider& a, Collider& b, bool& inserted);
    void RecordSweeps();
    void SweepKinematicBodies();
    void TouchSwept(Collider& mover, Collider& other, const glm::vec3& point, const glm::vec3& normalTowardsMover,
                    const glm::vec3& moverVelocity);
    void DeliverContacts();
    void DeliverBegin(const PendingBegin& begin);
    void DeliverEnd(const PendingEnd& end);
    void EndPairs(Collider& collider, bool notify);
    void NotifyBegin(Collider& self, Collider& other, bool trigger, const ContactSnapshot* snapshot, bool selfIsFirst);
    void NotifyEnd(Collider& self, Collider& other, bool trigger);
    template <class Fn>
    void ForEachListener(Collider& collider, Fn&& fn);

    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btEmptyShape> m_emptyShape;

    std::vector<std::unique_ptr<Actor>> m_actors;
    std::unordered_map<uint64_t, ContactPair> m_pairs;
    std::vector<PendingBegin> m_begins;
    std::vector<PendingEnd> m_ends;
    std::vector<Sweep> m_sweeps;
    uint32_t m_stamp = 0;
    uint32_t m_nextSerial = 0;

    std::array<uint32_t, 32> m_rows;
    glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
    bool m_queriesHitTriggers = true;
    float m_stepLength = 0.02f;  // the damping is worked out for it
    bool m_stepping = false;
};

}  // namespace Engine::Detail
