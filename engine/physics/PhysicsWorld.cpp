#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Assert.h"

namespace Engine::Detail {
namespace {

// Dynamic bodies slower than this for two seconds fall asleep. Bullet's own defaults
// (0.8 m/s, 1 rad/s) would put slowly rolling debris and walking enemies to sleep
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

const Collider* ColliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<const Collider*>(shape->getUserPointer()) : nullptr;
}

// Pairs of shapes inside compound bodies: the layers of their own objects decide, since the
// broadphase only sees a body's layers all together
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const Collider* ca = ColliderOfShape(a);
    const Collider* cb = ColliderOfShape(b);
    if (!ca || !cb) return true;
    const PhysicsWorld& world = PhysicsWorld::Get();
    return (world.CollisionRow(PhysicsWorld::StateOf(*ca).layer) >> PhysicsWorld::StateOf(*cb).layer) & 1u;
}

// Friction and bounce per pair of colliders, as their materials combine them (Bullet would
// multiply them); the wrappers carry the child shape, so compound bodies get it per collider
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    const Collider* ca = ColliderOfShape(a->getCollisionShape());
    const Collider* cb = ColliderOfShape(b->getCollisionShape());
    if (!ca || !cb) return false;
    point.m_combinedFriction = PhysicsMaterial::CombineFriction(ca->Material(), cb->Material());
    point.m_combinedRestitution = PhysicsMaterial::CombineBounciness(ca->Material(), cb->Material());
    return true;
}

struct OverlapFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Actor* a = ActorOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Actor* b = ActorOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return !a || !b || Actor::MayInteract(*a, *b);
    }
};

glm::vec3 ColumnLengths(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

bool NearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = glm::abs(a - b);
    float tolerance = 1e-5f * std::max({1.0f, std::abs(a.x), std::abs(a.y), std::abs(a.z)});
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

bool NearlyEqual(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-12f) return false;
    const btMatrix3x3& ra = a.getBasis();
    const btMatrix3x3& rb = b.getBasis();
    for (int i = 0; i < 3; ++i)
        if ((ra[i] - rb[i]).length2() > 1e-12f) return false;
    return true;
}

btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

// Bullet damps by (1 - d)^dt per step; drag takes away drag × dt of the velocity per step
btScalar DampingFor(float drag, float seconds) {
    if (drag <= 0.0f || seconds <= 0.0f) return 0.0f;
    float kept = 1.0f - drag * seconds;
    if (kept <= 0.0f) return 1.0f;
    return btScalar(1.0f - std::pow(kept, 1.0f / seconds));
}

}  // namespace

Collider* Actor::ColliderAt(int childIndex) const {
    if (colliders.empty()) return nullptr;
    if (childIndex < 0 || colliders.size() == 1) return colliders.size() == 1 ? colliders[0] : nullptr;
    return size_t(childIndex) < colliders.size() ? colliders[size_t(childIndex)] : nullptr;
}

// Nothing comes of two colliders that do not move, of a body's own shapes, or of solid shapes
// of which none is dynamic (kinematic ones go where the game puts them)
bool Actor::MayInteract(const Actor& a, const Actor& b) {
    if (!a.body && !b.body) return false;
    if (a.body && a.body == b.body) return false;
    if (a.kind == ActorKind::Trigger || b.kind == ActorKind::Trigger) return true;
    return a.IsDynamic() || b.IsDynamic();
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components that outlive main must still find it
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    m_configuration = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_configuration.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_configuration.get());
    m_filter = std::make_unique<OverlapFilter>();
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    // Static objects sleep; their bounds are refreshed when the game moves them
    m_world->setForceUpdateAllAabbs(false);
    m_emptyShape = std::make_unique<btEmptyShape>();
    gCompoundChildShapePairCallback = ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesMayTouch;
    gContactAddedCallback = CombineMaterials;
    ResetSettings();
}

void PhysicsWorld::ResetSettings() {
    m_rows.fill(0xFFFFFFFFu);
    m_queriesHitTriggers = true;
    SetGravity({0.0f, -9.81f, 0.0f});
    for (auto& actor : m_actors) RefreshFilter(*actor);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    m_gravity = gravity;
    // Bodies without gravity carry BT_DISABLE_WORLD_GRAVITY and keep theirs
    m_world->setGravity(ToBt(gravity));
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        SW_ASSERT(false, "layer out of range");
        return;
    }
    uint32_t before = m_rows[size_t(a)];
    if (collide) {
        m_rows[size_t(a)] |= 1u << b;
        m_rows[size_t(b)] |= 1u << a;
    } else {
        m_rows[size_t(a)] &= ~(1u << b);
        m_rows[size_t(b)] &= ~(1u << a);
    }
    if (before == m_rows[size_t(a)]) return;
    for (auto& actor : m_actors) RefreshFilter(*actor);
}

void PhysicsWorld::SetCollisionRows(const std::array<uint32_t, 32>& rows) {
    if (rows == m_rows) return;
    m_rows = rows;
    for (auto& actor : m_actors) RefreshFilter(*actor);
}

Actor* PhysicsWorld::NewActor(ActorKind kind) {
    auto actor = std::make_unique<Actor>();
    actor->kind = kind;
    actor->index = m_actors.size();
    m_actors.push_back(std::move(actor));
    return m_actors.back().get();
}

void PhysicsWorld::DestroyActor(Actor* actor) {
    RemoveFromWorld(*actor);
    size_t index = actor->index;
    std::swap(m_actors[index], m_actors.back());
    m_actors[index]->index = index;
    m_actors.pop_back();
}

void PhysicsWorld::AddToWorld(Actor& actor) {
    if (actor.inWorld) return;
    LayerBits(actor, actor.group, actor.mask);
    if (actor.kind == ActorKind::Body) m_world->addRigidBody(actor.Rigid(), actor.group, actor.mask);
    else m_world->addCollisionObject(actor.object.get(), actor.group, actor.mask);
    actor.inWorld = true;
}

void PhysicsWorld::RemoveFromWorld(Actor& actor) {
    if (!actor.inWorld) return;
    if (actor.kind == ActorKind::Body) m_world->removeRigidBody(actor.Rigid());
    else m_world->removeCollisionObject(actor.object.get());
    actor.inWorld = false;
}

void PhysicsWorld::LayerBits(const Actor& actor, int& group, int& mask) const {
    uint32_t g = 0, m = 0;
    for (const Collider* collider : actor.colliders) {
        int layer = StateOf(*collider).layer;
        g |= 1u << layer;
        m |= m_rows[size_t(layer)];
    }
    group = int(g);
    mask = int(m);
}

void PhysicsWorld::RefreshFilter(Actor& actor) {
    for (Collider* collider : actor.colliders) StateOf(*collider).layer = collider->GetGameObject()->Layer();
    if (!actor.inWorld) return;
    btBroadphaseProxy* proxy = actor.object->getBroadphaseHandle();
    LayerBits(actor, actor.group, actor.mask);
    proxy->m_collisionFilterGroup = actor.group;
    proxy->m_collisionFilterMask = actor.mask;
    // Pairs the old filter let in (or kept out) are found again from scratch
    m_world->refreshBroadphaseProxy(actor.object.get());
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (Transform* t = collider.GetTransform(); t; t = t->Parent())
        if (Rigidbody* body = t->GetGameObject()->GetComponent<Rigidbody>(); body && body->m_actor) return body;
    return nullptr;
}

// Registered, but its OnDisable is on its way (its object is going inactive or being destroyed)
bool PhysicsWorld::AboutToLeave(const Behaviour& behaviour) {
    const GameObject* go = behaviour.GetGameObject();
    return !behaviour.Enabled() || behaviour.IsDestroying() || go->IsDestroying() || !go->ActiveInHierarchy();
}

btTransform PhysicsWorld::LocalPose(const Collider& collider, const Transform& owner) const {
    const Transform& own = *collider.GetTransform();
    glm::quat rotation = own.Rotation();
    glm::vec3 centre = own.TransformPoint(collider.Center()) + rotation * StateOf(collider).massCentre;
    btTransform frame(ToBt(rotation), ToBt(centre));
    return PoseOf(owner).inverse() * frame;
}

void PhysicsWorld::BuildShape(Collider& collider) {
    ColliderState& state = StateOf(collider);
    state.syncedMatrix = collider.GetTransform()->LocalToWorldMatrix();
    state.scale = ColumnLengths(state.syncedMatrix);
    state.shape = collider.CreateShape(state.scale, state.massCentre);
    state.shape->setUserPointer(&collider);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (!collider.m_state) collider.m_state = std::make_unique<ColliderState>();
    ColliderState& state = StateOf(collider);
    if (state.serial) return;
    state.serial = ++m_nextSerial;
    if (state.serial == 0) state.serial = ++m_nextSerial;
    state.layer = collider.GetGameObject()->Layer();
    BuildShape(collider);
    Attach(collider, FindBody(collider));
}

void PhysicsWorld::Attach(Collider& collider, Rigidbody* body) {
    if (collider.IsTrigger()) {
        MakeLoneActor(collider, ActorKind::Trigger, body);
    } else if (body) {
        body->m_actor->colliders.push_back(&collider);
        StateOf(collider).actor = body->m_actor;
        RebuildBody(*body->m_actor);
    } else {
        MakeLoneActor(collider, ActorKind::Static, nullptr);
    }
}

void PhysicsWorld::MakeLoneActor(Collider& collider, ActorKind kind, Rigidbody* body) {
    ColliderState& state = StateOf(collider);
    Actor* actor = NewActor(kind);
    actor->body = body;
    actor->owner = collider.GetTransform();
    actor->colliders.push_back(&collider);
    actor->object = std::make_unique<btCollisionObject>();
    actor->object->setUserPointer(actor);
    actor->object->setCollisionShape(state.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    flags |= kind == ActorKind::Trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                        : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    actor->object->setCollisionFlags(flags);
    // A trigger on a body moves every step; everything else static sleeps until moved
    if (!body) actor->object->setActivationState(ISLAND_SLEEPING);
    state.actor = actor;
    state.childIndex = -1;
    state.local = LocalPose(collider, *actor->owner);
    actor->offset = state.local;
    actor->offsetInverse = state.local.inverse();
    Place(*actor, true);
    AddToWorld(*actor);
}

void PhysicsWorld::Detach(Collider& collider) {
    ColliderState& state = StateOf(collider);
    Actor* actor = state.actor;
    state.actor = nullptr;
    if (!actor) return;
    if (actor->kind != ActorKind::Body) {
        DestroyActor(actor);
        return;
    }
    std::erase(actor->colliders, &collider);
    if (AboutToLeave(*actor->body)) {
        // The body leaves in a moment too: no rebuild, only nothing left pointing at the shape
        RemoveFromWorld(*actor);
        actor->stale = true;
    } else {
        RebuildBody(*actor);
    }
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool notify) {
    if (!collider.m_state || !StateOf(collider).serial) return;
    Detach(collider);
    // Out first: a notice below may switch it straight back on
    StateOf(collider).serial = 0;
    EndPairs(collider, notify);
}

void PhysicsWorld::ForgetCollider(Collider& collider) {
    ColliderState& state = StateOf(collider);
    if (Actor* actor = state.actor) {
        state.actor = nullptr;
        if (actor->kind != ActorKind::Body) {
            DestroyActor(actor);
        } else {
            std::erase(actor->colliders, &collider);
            RemoveFromWorld(*actor);
            actor->stale = true;
        }
    }
    EndPairs(collider, false);
    state.serial = 0;
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    ColliderState& state = StateOf(collider);
    if (!state.serial) return;
    if (state.actor) RefreshShapes(*state.actor);
    else BuildShape(collider);
}

void PhysicsWorld::RefreshShapes(Actor& actor) {
    // The old shapes live until nothing points at them
    std::vector<std::unique_ptr<btCollisionShape>> old;
    for (Collider* collider : actor.colliders) {
        old.push_back(std::move(StateOf(*collider).shape));
        BuildShape(*collider);
    }
    if (actor.kind == ActorKind::Body) {
        RebuildBody(actor);
        return;
    }
    ColliderState& state = StateOf(*actor.colliders[0]);
    actor.object->setCollisionShape(state.shape.get());
    state.local = LocalPose(*actor.colliders[0], *actor.owner);
    actor.offset = state.local;
    actor.offsetInverse = state.local.inverse();
    Place(actor, true);
    // New shape, new pairs: the old pairs' algorithms were made for the old one
    if (actor.inWorld) m_world->refreshBroadphaseProxy(actor.object.get());
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.m_actor) return;
    Actor* actor = NewActor(ActorKind::Body);
    actor->body = &body;
    actor->owner = body.GetTransform();
    btRigidBody::btRigidBodyConstructionInfo info(body.m_mass, nullptr, m_emptyShape.get());
    actor->object = std::make_unique<btRigidBody>(info);
    actor->object->setUserPointer(actor);
    actor->Rigid()->setSleepingThresholds(kSleepLinear, kSleepAngular);
    body.m_actor = actor;

    // Colliders already in the world that now move with this body
    for (Collider* collider : body.GetGameObject()->GetComponentsInChildren<Collider>()) {
        if (!collider->m_state || !StateOf(*collider).serial || FindBody(*collider) != &body) continue;
        ColliderState& state = StateOf(*collider);
        if (collider->IsTrigger()) {
            if (state.actor && state.actor->body != &body) {
                state.actor->body = &body;
                state.actor->object->forceActivationState(ACTIVE_TAG);
                RefreshFilter(*state.actor);
            }
        } else if (state.actor != actor) {
            Detach(*collider);
            actor->colliders.push_back(collider);
            state.actor = actor;
        }
    }
    RebuildBody(*actor);
    actor->Rigid()->setLinearVelocity(ToBt(body.m_velocity));
    actor->Rigid()->setAngularVelocity(ToBt(body.m_angularVelocity));
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    Actor* actor = body.m_actor;
    if (!actor) return;
    body.m_velocity = ToGlm(actor->Rigid()->getLinearVelocity());
    body.m_angularVelocity = ToGlm(actor->Rigid()->getAngularVelocity());
    body.m_actor = nullptr;
    std::vector<Collider*> colliders = std::move(actor->colliders);
    actor->colliders.clear();
    DestroyActor(actor);
    // What stays active finds its next body up the hierarchy, or becomes static
    for (Collider* collider : colliders) {
        StateOf(*collider).actor = nullptr;
        if (!AboutToLeave(*collider)) Attach(*collider, FindBody(*collider));
    }
    for (size_t i = 0; i < m_actors.size(); ++i) {
        Actor& trigger = *m_actors[i];
        if (trigger.kind != ActorKind::Trigger || trigger.body != &body) continue;
        trigger.body = AboutToLeave(*trigger.colliders[0]) ? nullptr : FindBody(*trigger.colliders[0]);
        if (!trigger.body) trigger.object->setActivationState(ISLAND_SLEEPING);
        RefreshFilter(trigger);
    }
}

void PhysicsWorld::ForgetBody(Rigidbody& body) {
    Actor* actor = body.m_actor;
    body.m_actor = nullptr;
    for (Collider* collider : actor->colliders) StateOf(*collider).actor = nullptr;
    actor->colliders.clear();
    DestroyActor(actor);
    for (auto& other : m_actors)
        if (other->body == &body) other->body = nullptr;
}

void PhysicsWorld::UpdateBody(Rigidbody& body) {
    if (body.m_actor) RebuildBody(*body.m_actor);
}

void PhysicsWorld::RebuildBody(Actor& actor) {
    RemoveFromWorld(actor);
    actor.stale = false;
    std::unique_ptr<btCollisionShape> previous = std::move(actor.ownShape);
    btCollisionShape* shape = AssembleShape(actor);
    actor.Rigid()->setCollisionShape(shape);
    previous.reset();

    btVector3 inertia(0, 0, 0);
    float mass = std::max(actor.body->m_mass, 1e-7f);
    if (actor.colliders.empty()) inertia.setValue(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a unit cube's
    else shape->calculateLocalInertia(mass, inertia);
    ApplyBodySettings(actor, inertia);
    Place(actor, true);
    AddToWorld(actor);
}

// One collider's own shape, placed at its centre (which becomes the centre of mass), or a
// compound of them all about the body's origin
btCollisionShape* PhysicsWorld::AssembleShape(Actor& actor) {
    size_t count = actor.colliders.size();
    actor.hasChildren = false;
    actor.offset.setIdentity();
    std::unique_ptr<btCompoundShape> compound;
    if (count > 1) compound = std::make_unique<btCompoundShape>(true, int(count));
    for (size_t i = 0; i < count; ++i) {
        Collider& collider = *actor.colliders[i];
        ColliderState& state = StateOf(collider);
        state.actor = &actor;
        state.childIndex = count > 1 ? int(i) : -1;
        state.local = LocalPose(collider, *actor.owner);
        state.syncedMatrix = collider.GetTransform()->LocalToWorldMatrix();
        actor.hasChildren |= collider.GetTransform() != actor.owner;
        if (compound) compound->addChildShape(state.local, state.shape.get());
    }
    btCollisionShape* shape = m_emptyShape.get();
    if (compound) {
        shape = compound.get();
        actor.ownShape = std::move(compound);
    } else if (count == 1) {
        shape = StateOf(*actor.colliders[0]).shape.get();
        actor.offset = StateOf(*actor.colliders[0]).local;
    }
    actor.offsetInverse = actor.offset.inverse();
    return shape;
}

void PhysicsWorld::ApplyBodySettings(Actor& actor, const btVector3& inertia) {
    btRigidBody* rigid = actor.Rigid();
    const Rigidbody& body = *actor.body;
    bool kinematic = body.m_isKinematic;
    rigid->setMassProps(kinematic ? 0.0f : std::max(body.m_mass, 1e-7f), kinematic ? btVector3(0, 0, 0) : inertia);
    // A zero mass marks a body static; a kinematic one must not be, or Bullet never moves it
    int flags =
        rigid->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid->setCollisionFlags(flags);
    if (kinematic) rigid->forceActivationState(DISABLE_DEACTIVATION);
    else if (rigid->getActivationState() == DISABLE_DEACTIVATION) rigid->forceActivationState(ACTIVE_TAG);
    rigid->updateInertiaTensor();

    bool gravity = body.m_useGravity && !kinematic;
    rigid->setFlags(gravity ? rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                            : rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(gravity ? ToBt(m_gravity) : btVector3(0, 0, 0));
    ApplyDamping(actor);

    float sweep = 0.0f;
    if (body.m_collisionDetection == CollisionDetectionMode::Continuous && !kinematic && !actor.colliders.empty()) {
        sweep = std::numeric_limits<float>::max();
        for (const Collider* collider : actor.colliders)
            sweep = std::min(sweep, collider->InnerRadius(StateOf(*collider).scale));
    }
    // Sweeps start once a step moves the body further than its inner radius
    rigid->setCcdMotionThreshold(sweep);
    rigid->setCcdSweptSphereRadius(sweep);
}

void PhysicsWorld::ApplyDamping(Actor& actor) {
    actor.Rigid()->setDamping(DampingFor(actor.body->m_drag, m_stepLength),
                              DampingFor(actor.body->m_angularDrag, m_stepLength));
}

void PhysicsWorld::Place(Actor& actor, bool teleport) {
    btTransform pose = PoseOf(*actor.owner) * actor.offset;
    actor.object->setWorldTransform(pose);
    // A kinematic body's previous pose stays, so Bullet gives it the velocity of the move
    if (teleport) actor.object->setInterpolationWorldTransform(pose);
    actor.syncedMatrix = actor.owner->LocalToWorldMatrix();
    if (actor.kind == ActorKind::Body && teleport) actor.Rigid()->activate();
    if (actor.inWorld) m_world->updateSingleAabb(actor.object.get());
}

void PhysicsWorld::SyncTransforms() { SyncIn(0.0f, false); }

// Bodies first: a body's moves carry the transforms of the triggers it holds along
void PhysicsWorld::SyncIn(float seconds, bool stepping) {
    for (size_t i = 0; i < m_actors.size(); ++i)
        if (m_actors[i]->kind == ActorKind::Body) SyncActor(*m_actors[i], seconds, stepping);
    for (size_t i = 0; i < m_actors.size(); ++i)
        if (m_actors[i]->kind != ActorKind::Body) SyncActor(*m_actors[i], seconds, stepping);
}

void PhysicsWorld::SyncActor(Actor& actor, float seconds, bool stepping) {
    if (actor.stale) RebuildBody(actor);
    if (LayersChanged(actor)) RefreshFilter(actor);
    bool moved = actor.owner->LocalToWorldMatrix() != actor.syncedMatrix;
    if (moved && ShapesOutOfDate(actor)) {
        RefreshShapes(actor);
        moved = false;
    }
    if (actor.hasChildren) moved |= SyncChildren(actor);
    Rigidbody* body = actor.kind == ActorKind::Body ? actor.body : nullptr;
    bool teleport = body && body->m_teleportPending;
    if (body && stepping && (body->m_hasMovePosition || body->m_hasMoveRotation)) MoveBody(actor);
    else if (moved) Place(actor, teleport || !(body && body->m_isKinematic));
    if (teleport && (stepping || moved)) body->m_teleportPending = false;
    if (body && stepping) ApplyPushes(actor, seconds);
    if (body) actor.velocityBeforeStep = actor.Rigid()->getLinearVelocity();
}

bool PhysicsWorld::LayersChanged(const Actor& actor) const {
    for (const Collider* collider : actor.colliders)
        if (collider->GetGameObject()->Layer() != StateOf(*collider).layer) return true;
    return false;
}

// Colliders on the owner's own object were checked with it
bool PhysicsWorld::ShapesOutOfDate(const Actor& actor) const {
    for (const Collider* collider : actor.colliders)
        if (collider->GetTransform() == actor.owner &&
            !NearlyEqual(ColumnLengths(actor.owner->LocalToWorldMatrix()), StateOf(*collider).scale))
            return true;
    return false;
}

// Colliders on child objects of a body: their poses in the body's frame, and their scales
bool PhysicsWorld::SyncChildren(Actor& actor) {
    bool changed = false;
    bool rebuild = false;
    auto* compound = actor.colliders.size() > 1 ? static_cast<btCompoundShape*>(actor.ownShape.get()) : nullptr;
    for (Collider* collider : actor.colliders) {
        ColliderState& state = StateOf(*collider);
        const glm::mat4& matrix = collider->GetTransform()->LocalToWorldMatrix();
        if (collider->GetTransform() == actor.owner || matrix == state.syncedMatrix) continue;
        state.syncedMatrix = matrix;
        if (!NearlyEqual(ColumnLengths(matrix), state.scale)) {
            rebuild = true;
            continue;
        }
        btTransform local = LocalPose(*collider, *actor.owner);
        if (NearlyEqual(local, state.local)) continue;
        state.local = local;
        changed = true;
        if (compound) compound->updateChildTransform(state.childIndex, local, false);
    }
    if (rebuild) {
        RefreshShapes(actor);
        return false;
    }
    if (!changed) return false;
    if (compound) {
        compound->recalculateLocalAabb();
    } else {
        actor.offset = StateOf(*actor.colliders[0]).local;
        actor.offsetInverse = actor.offset.inverse();
    }
    return true;
}

// The transform goes to the target now, unseen by the game until the step is over
void PhysicsWorld::MoveBody(Actor& actor) {
    Rigidbody& body = *actor.body;
    glm::vec3 position = body.m_hasMovePosition ? body.m_movePosition : actor.owner->Position();
    glm::quat rotation = body.m_hasMoveRotation ? body.m_moveRotation : actor.owner->Rotation();
    body.m_hasMovePosition = body.m_hasMoveRotation = false;
    actor.owner->SetPositionAndRotation(position, rotation);
    Place(actor, body.m_teleportPending || !body.m_isKinematic);
}

void PhysicsWorld::ApplyPushes(Actor& actor, float seconds) {
    Rigidbody& body = *actor.body;
    Rigidbody::PendingPushes pending = body.m_pending;
    body.m_pending = {};
    if (!pending.any || body.m_isKinematic) return;
    btRigidBody* rigid = actor.Rigid();
    rigid->activate();
    rigid->applyCentralForce(ToBt(pending.force));
    rigid->applyCentralImpulse(ToBt(pending.impulse));
    rigid->applyTorque(ToBt(pending.torque));
    rigid->applyTorqueImpulse(ToBt(pending.torqueImpulse));
    glm::vec3 spin = pending.angularAcceleration * seconds + pending.angularVelocityChange;
    if (spin != glm::vec3(0.0f)) rigid->setAngularVelocity(rigid->getAngularVelocity() + ToBt(spin));
}

void PhysicsWorld::SyncOut() {
    for (auto& entry : m_actors) {
        Actor& actor = *entry;
        if (actor.kind != ActorKind::Body) continue;
        if (actor.body->m_isKinematic || !actor.Rigid()->isActive()) continue;
        btTransform pose = actor.object->getWorldTransform() * actor.offsetInverse;
        actor.owner->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        actor.syncedMatrix = actor.owner->LocalToWorldMatrix();
    }
}

void PhysicsWorld::Step(float seconds) {
    SW_ASSERT(!m_stepping, "the physics world cannot step from inside its own step");
    if (m_stepping || seconds <= 0.0f) return;
    m_stepping = true;
    if (seconds != m_stepLength) {
        m_stepLength = seconds;
        for (auto& actor : m_actors)
            if (actor->kind == ActorKind::Body) ApplyDamping(*actor);
    }
    SyncIn(seconds, true);
    RecordSweeps();
    // No sub-steps: the frame loop already cuts time into fixed steps
    m_world->stepSimulation(seconds, 0, seconds);
    SyncOut();
    CollectContacts();
    DeliverContacts();
    m_stepping = false;
}

}  // namespace Engine::Detail
