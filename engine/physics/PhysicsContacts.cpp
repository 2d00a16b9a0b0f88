#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/GameObject.h"

// Begins and ends of contacts: each step the touching pairs of colliders are compared with the
// last step's, and the differences go out as notices once the world is consistent again, so
// the game may switch off, destroy or create colliders from inside a notice.

namespace Engine::Detail {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

uint64_t SignatureOf(const GameObject& go) {
    uint64_t hash = 1469598103934665603ull ^ go.Components().size();
    for (const auto& component : go.Components()) {
        ObjectId id = component->Id();
        hash = (hash ^ ((uint64_t(id.index) << 32) | id.generation)) * 1099511628211ull;
    }
    return hash | 1u;  // never the empty cache's 0
}

bool Listening(const Behaviour& behaviour) {
    const GameObject* go = behaviour.GetGameObject();
    return behaviour.IsActiveAndEnabled() && !behaviour.IsDestroying() && go->ActiveInHierarchy() &&
           !go->IsDestroying();
}

// As the step found it, before the solver stopped the bodies
glm::vec3 VelocityOf(const btCollisionObject* object) {
    const Actor* actor = ActorOf(object);
    return actor->kind == ActorKind::Body ? ToGlm(actor->velocityBeforeStep) : glm::vec3(0.0f);
}

// Seen from `self`: the other side's colliders and body, and the points turned towards self
Collision MakeCollision(Collider& self, Collider& other, const ContactSnapshot* snapshot, bool selfIsFirst) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.gameObject = collision.rigidbody ? collision.rigidbody->GetGameObject() : other.GetGameObject();
    collision.transform = collision.gameObject->GetTransform();
    if (!snapshot) return collision;
    float sign = selfIsFirst ? 1.0f : -1.0f;
    collision.relativeVelocity = selfIsFirst ? snapshot->velocitySecond - snapshot->velocityFirst
                                             : snapshot->velocityFirst - snapshot->velocitySecond;
    collision.impulse = snapshot->impulseOnFirst * sign;
    collision.contactCount = snapshot->count;
    for (int i = 0; i < snapshot->count; ++i)
        collision.contacts[size_t(i)] = {snapshot->points[size_t(i)], snapshot->normals[size_t(i)] * sign,
                                         snapshot->separations[size_t(i)], &self, &other};
    return collision;
}

// The layers of the colliders' own objects, as the compound filter decides for a body's parts
bool LayersCollide(const Collider& a, const Collider& b) {
    const PhysicsWorld& world = PhysicsWorld::Get();
    return (world.CollisionRow(PhysicsWorld::StateOf(a).layer) >> PhysicsWorld::StateOf(b).layer) & 1u;
}

bool Unmoved(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-9f;
}

}  // namespace

void ListenerCache::Refresh(const GameObject& go) {
    uint64_t signature = SignatureOf(go);
    if (signature == this->signature) return;
    this->signature = signature;
    listeners.clear();
    for (const auto& component : go.Components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            if (auto* listener = dynamic_cast<IContactListener*>(behaviour))
                listeners.emplace_back(behaviour, listener);
}

void PhysicsWorld::CollectContacts() {
    ++m_stamp;
    btDispatcher* dispatcher = m_world->getDispatcher();
    int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const Actor* a = ActorOf(manifold->getBody0());
        const Actor* b = ActorOf(manifold->getBody1());
        if (!a || !b) continue;
        // Each compound child has its own manifold, and its points name the child
        const btManifoldPoint& point = manifold->getContactPoint(0);
        Collider* ca = a->ColliderAt(point.m_index0);
        Collider* cb = b->ColliderAt(point.m_index1);
        if (ca && cb) Touch(*ca, *cb, *manifold);
    }
    SweepKinematicBodies();
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        ContactPair& pair = it->second;
        if (pair.stamp == m_stamp) {
            ++it;
            continue;
        }
        --StateOf(*pair.first).pairCount;
        --StateOf(*pair.second).pairCount;
        if (pair.notified) m_ends.push_back({pair.first, pair.second, pair.notified, pair.trigger});
        it = m_pairs.erase(it);
    }
}

PhysicsWorld::ContactPair& PhysicsWorld::StampPair(Collider& a, Collider& b, bool& inserted) {
    ColliderState& sa = StateOf(a);
    ColliderState& sb = StateOf(b);
    auto [it, fresh] = m_pairs.try_emplace(PairKey(sa.serial, sb.serial));
    ContactPair& pair = it->second;
    pair.stamp = m_stamp;
    inserted = fresh;
    if (!fresh) return pair;
    bool aFirst = sa.serial < sb.serial;
    pair.first = aFirst ? &a : &b;
    pair.second = aFirst ? &b : &a;
    pair.trigger = a.IsTrigger() || b.IsTrigger();
    ++sa.pairCount;
    ++sb.pairCount;
    return pair;
}

void PhysicsWorld::Touch(Collider& a, Collider& b, const btPersistentManifold& manifold) {
    bool inserted = false;
    ContactPair& pair = StampPair(a, b, inserted);
    if (!inserted) return;
    bool aFirst = pair.first == &a;

    PendingBegin begin{PairKey(StateOf(a).serial, StateOf(b).serial), {}};
    if (!pair.trigger) {
        // Bullet's normal points from body 1 to body 0; the snapshot's from second to first
        ContactSnapshot& shot = begin.snapshot;
        float towardsFirst = aFirst ? 1.0f : -1.0f;
        shot.count = std::min(manifold.getNumContacts(), 4);
        glm::vec3 impulseOnA(0.0f);
        for (int i = 0; i < shot.count; ++i) {
            const btManifoldPoint& p = manifold.getContactPoint(i);
            glm::vec3 normal = ToGlm(p.m_normalWorldOnB);
            shot.points[size_t(i)] = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
            shot.normals[size_t(i)] = normal * towardsFirst;
            shot.separations[size_t(i)] = p.getDistance();
            impulseOnA += normal * p.getAppliedImpulse();
        }
        glm::vec3 velocityA = VelocityOf(manifold.getBody0());
        glm::vec3 velocityB = VelocityOf(manifold.getBody1());
        shot.velocityFirst = aFirst ? velocityA : velocityB;
        shot.velocitySecond = aFirst ? velocityB : velocityA;
        shot.impulseOnFirst = impulseOnA * towardsFirst;
    }
    m_begins.push_back(begin);
}

void PhysicsWorld::RecordSweeps() {
    m_sweeps.clear();
    for (auto& entry : m_actors) {
        Actor& actor = *entry;
        if (actor.kind != ActorKind::Body || !actor.inWorld || actor.colliders.empty()) continue;
        if (!actor.body->m_isKinematic || actor.body->m_collisionDetection != CollisionDetectionMode::Continuous)
            continue;
        // Bullet keeps a kinematic body's pose of the last step as its interpolation pose; a
        // teleport or a rebuild set both alike
        const btTransform& from = actor.object->getInterpolationWorldTransform();
        if (Unmoved(from, actor.object->getWorldTransform())) continue;
        m_sweeps.push_back({&actor, from});
    }
}

// What a fast kinematic body passed through between two steps: each of its convex shapes is
// cast from where the last step left it to where the game put it, and every collider the cast
// meets that the body would have touched there begins a contact (and ends at the next step
// unless they still touch)
void PhysicsWorld::SweepKinematicBodies() {
    struct Hit {
        const btCollisionObject* object;
        int childIndex;
        btVector3 point;
        btVector3 normal;
        btScalar fraction;
    };
    struct AllHits final : btCollisionWorld::ConvexResultCallback {
        const btCollisionObject* self = nullptr;
        std::vector<Hit> hits;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ConvexResultCallback::needsCollision(proxy)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const Actor* a = ActorOf(self);
            const Actor* b = ActorOf(object);
            return object != self && a && b && Actor::MayInteract(*a, *b);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                  : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                        result.m_hitNormalLocal;
            int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            hits.push_back({result.m_hitCollisionObject, child, result.m_hitPointLocal, normal, result.m_hitFraction});
            return m_closestHitFraction;  // never narrowed: every hit along the way counts
        }
    };

    for (const Sweep& sweep : m_sweeps) {
        Actor& actor = *sweep.actor;
        const btTransform& to = actor.object->getWorldTransform();
        btVector3 velocity = (to.getOrigin() - sweep.from.getOrigin()) / m_stepLength;
        bool compound = actor.colliders.size() > 1;
        for (Collider* collider : actor.colliders) {
            ColliderState& state = StateOf(*collider);
            if (!state.shape || !state.shape->isConvex()) continue;
            btTransform local = compound ? state.local : btTransform::getIdentity();
            btTransform from = sweep.from * local;
            btTransform end = to * local;
            AllHits callback;
            callback.self = actor.object.get();
            callback.m_collisionFilterGroup = actor.group;
            callback.m_collisionFilterMask = actor.mask;
            m_world->convexSweepTest(static_cast<const btConvexShape*>(state.shape.get()), from, end, callback);
            for (const Hit& hit : callback.hits) {
                Actor* other = ActorOf(hit.object);
                Collider* otherCollider = other ? other->ColliderAt(hit.childIndex) : nullptr;
                if (!otherCollider || !LayersCollide(*collider, *otherCollider)) continue;
                // Turned towards the mover as it was at the touch
                btVector3 centre = from.getOrigin().lerp(end.getOrigin(), hit.fraction);
                btVector3 normal = hit.normal;
                normal.safeNormalize();
                if (normal.dot(centre - hit.point) < 0.0f) normal = -normal;
                TouchSwept(*collider, *otherCollider, ToGlm(hit.point), ToGlm(normal), ToGlm(velocity));
            }
        }
    }
    m_sweeps.clear();
}

void PhysicsWorld::TouchSwept(Collider& mover, Collider& other, const glm::vec3& point,
                              const glm::vec3& normalTowardsMover, const glm::vec3& moverVelocity) {
    bool inserted = false;
    ContactPair& pair = StampPair(mover, other, inserted);
    if (!inserted) return;
    PendingBegin begin{PairKey(StateOf(mover).serial, StateOf(other).serial), {}};
    if (!pair.trigger) {
        bool moverFirst = pair.first == &mover;
        ContactSnapshot& shot = begin.snapshot;
        shot.count = 1;
        shot.points[0] = point;
        shot.normals[0] = moverFirst ? normalTowardsMover : -normalTowardsMover;
        shot.separations[0] = 0.0f;
        const Actor* otherActor = StateOf(other).actor;
        glm::vec3 otherVelocity = otherActor ? VelocityOf(otherActor->object.get()) : glm::vec3(0.0f);
        shot.velocityFirst = moverFirst ? moverVelocity : otherVelocity;
        shot.velocitySecond = moverFirst ? otherVelocity : moverVelocity;
    }
    m_begins.push_back(begin);
}

void PhysicsWorld::DeliverContacts() {
    // By index: a notice may end more pairs, which are told at once, not queued
    for (size_t i = 0; i < m_ends.size(); ++i) {
        PendingEnd end = m_ends[i];
        DeliverEnd(end);
    }
    m_ends.clear();
    for (size_t i = 0; i < m_begins.size(); ++i) {
        PendingBegin begin = m_begins[i];
        DeliverBegin(begin);
    }
    m_begins.clear();
}

// Each side hears of the begin only while the pair still stands: an earlier notice may have
// ended it, and then neither the begin nor the end reaches the sides not yet told
void PhysicsWorld::DeliverBegin(const PendingBegin& begin) {
    auto it = m_pairs.find(begin.key);
    if (it == m_pairs.end()) return;
    Collider* first = it->second.first;
    Collider* second = it->second.second;
    bool trigger = it->second.trigger;
    it->second.notified |= 1;
    NotifyBegin(*first, *second, trigger, &begin.snapshot, true);
    it = m_pairs.find(begin.key);
    if (it == m_pairs.end()) return;
    it->second.notified |= 2;
    NotifyBegin(*second, *first, trigger, &begin.snapshot, false);
}

void PhysicsWorld::DeliverEnd(const PendingEnd& end) {
    Collider* first = end.first.Get();
    Collider* second = end.second.Get();
    if (!first || !second) return;
    if (end.notified & 1) NotifyEnd(*first, *second, end.trigger);
    if (end.notified & 2) NotifyEnd(*second, *first, end.trigger);
}

void PhysicsWorld::EndPairs(Collider& collider, bool notify) {
    if (StateOf(collider).pairCount == 0) return;
    std::vector<PendingEnd> ended;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        ContactPair& pair = it->second;
        if (pair.first != &collider && pair.second != &collider) {
            ++it;
            continue;
        }
        --StateOf(*pair.first).pairCount;
        --StateOf(*pair.second).pairCount;
        if (notify && pair.notified) ended.push_back({pair.first, pair.second, pair.notified, pair.trigger});
        it = m_pairs.erase(it);
    }
    for (const PendingEnd& end : ended) DeliverEnd(end);
}

void PhysicsWorld::NotifyBegin(Collider& self, Collider& other, bool trigger, const ContactSnapshot* snapshot,
                               bool selfIsFirst) {
    if (trigger) {
        ForEachListener(self, [&other](IContactListener& listener) { listener.OnTriggerEnter(other); });
        return;
    }
    Collision collision = MakeCollision(self, other, snapshot, selfIsFirst);
    ForEachListener(self, [&collision](IContactListener& listener) { listener.OnCollisionEnter(collision); });
}

void PhysicsWorld::NotifyEnd(Collider& self, Collider& other, bool trigger) {
    if (trigger) {
        ForEachListener(self, [&other](IContactListener& listener) { listener.OnTriggerExit(other); });
        return;
    }
    Collision collision = MakeCollision(self, other, nullptr, true);
    ForEachListener(self, [&collision](IContactListener& listener) { listener.OnCollisionExit(collision); });
}

// The collider's object, then the object of the body it moves with. The lists are copied:
// a listener may add or remove components
template <class Fn>
void PhysicsWorld::ForEachListener(Collider& collider, Fn&& fn) {
    ColliderState& state = StateOf(collider);
    GameObject* own = collider.GetGameObject();
    state.ownListeners.Refresh(*own);
    auto listeners = state.ownListeners.listeners;
    Rigidbody* body = collider.AttachedRigidbody();
    if (body && body->GetGameObject() != own) {
        state.bodyListeners.Refresh(*body->GetGameObject());
        listeners.insert(listeners.end(), state.bodyListeners.listeners.begin(), state.bodyListeners.listeners.end());
    }
    for (auto& [handle, listener] : listeners) {
        Behaviour* behaviour = handle.Get();
        if (behaviour && Listening(*behaviour)) fn(*listener);
    }
}

}  // namespace Engine::Detail
