// One physics step of a busy scene (300 dynamic boxes, 50 kinematic movers sweeping through
// them, 200 convex-hull debris pieces, 20 trigger volumes, contact listeners everywhere) through
// the engine's wrapper, beside the same scene stepped through Bullet's own API. Then 32 ray casts
// with layer masks against each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/IContactListener.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 150;  // the drop settles into piles first
constexpr int kMeasuredSteps = 400;
constexpr int kBoxLayer = 8, kMoverLayer = 9, kDebrisLayer = 16;

// The scene both sides build, from one seed
struct Layout {
    struct Hull {
        glm::vec3 position;
        std::vector<glm::vec3> points;
    };
    std::vector<glm::vec3> boxes;
    std::vector<glm::vec3> movers;  // starting points; they sweep along x
    std::vector<Hull> debris;
    std::vector<glm::vec3> volumes;

    Layout() {
        uint32_t seed = 12345;
        auto random = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int layer = 0; layer < 3; ++layer)
            for (int i = 0; i < 100; ++i)
                boxes.push_back({-9.0f + 2.0f * float(i % 10), 0.5f + 1.1f * float(layer),
                                 -9.0f + 2.0f * float(i / 10)});
        for (int i = 0; i < 50; ++i) movers.push_back({0.0f, 0.4f, -9.8f + 0.4f * float(i)});
        for (int i = 0; i < 200; ++i) {
            Hull hull{{-9.5f + 1.0f * float(i % 20), 5.0f + 0.7f * float(i / 20 % 2), -9.0f + 2.0f * float(i / 40)},
                      {}};
            for (int p = 0; p < 12; ++p) hull.points.push_back(glm::vec3(random(), random(), random()) * 0.5f - 0.25f);
            debris.push_back(hull);
        }
        for (int i = 0; i < 20; ++i)
            volumes.push_back({-8.0f + 4.0f * float(i % 5), 1.0f, -6.0f + 4.0f * float(i / 5)});
    }

    static glm::vec3 MoverAt(const glm::vec3& start, int index, int step) {
        float t = float(step) * kStep;
        return {9.0f * std::sin(t * 1.5f + float(index)), start.y, start.z};
    }
};

const Layout& SceneLayout() {
    static const Layout layout;
    return layout;
}

int g_notices = 0;

class ContactCounter : public Engine::Behaviour, public Engine::IContactListener {
public:
    void OnCollisionEnter(const Engine::Collision&) override { ++g_notices; }
    void OnCollisionExit(const Engine::Collision&) override { ++g_notices; }
    void OnTriggerEnter(Engine::Collider&) override { ++g_notices; }
    void OnTriggerExit(Engine::Collider&) override { ++g_notices; }
};

class WrapperScene {
public:
    WrapperScene() {
        Engine::World::Reset();
        Engine::Physics::Reset();
        const Layout& layout = SceneLayout();
        Engine::GameObject* ground = Place("Ground", {0, -0.5f, 0}, 0);
        ground->AddComponent<Engine::BoxCollider>()->SetSize({60, 1, 60});
        for (const glm::vec3& p : layout.boxes) {
            Engine::GameObject* go = Place("Box", p, kBoxLayer);
            go->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.8f));
            go->AddComponent<Engine::Rigidbody>();
            go->AddComponent<ContactCounter>();
        }
        for (const glm::vec3& p : layout.movers) {
            Engine::GameObject* go = Place("Mover", p, kMoverLayer);
            go->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.6f));
            auto* body = go->AddComponent<Engine::Rigidbody>();
            body->SetIsKinematic(true);
            m_movers.push_back(body);
        }
        for (const Layout::Hull& hull : layout.debris) {
            Engine::GameObject* go = Place("Debris", hull.position, kDebrisLayer);
            go->AddComponent<Engine::MeshCollider>()->SetVertices(hull.points);
            go->AddComponent<Engine::Rigidbody>();
        }
        for (const glm::vec3& p : layout.volumes) {
            Engine::GameObject* go = Place("Volume", p, 0);
            auto* box = go->AddComponent<Engine::BoxCollider>();
            box->SetSize({3, 2, 3});
            box->SetIsTrigger(true);
            go->AddComponent<ContactCounter>();
        }
    }
    ~WrapperScene() { Engine::World::Reset(); }

    void Step() {
        const Layout& layout = SceneLayout();
        ++m_step;
        for (size_t i = 0; i < m_movers.size(); ++i)
            m_movers[i]->MovePosition(Layout::MoverAt(layout.movers[i], int(i), m_step));
        Engine::Physics::Simulate(kStep);
    }

private:
    static Engine::GameObject* Place(const char* name, const glm::vec3& position, int layer) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->SetLayer(layer);
        return go;
    }

    std::vector<Engine::Rigidbody*> m_movers;
    int m_step = 0;
};

// The same scene with Bullet alone, set up as the wrapper sets it up (sleep thresholds,
// hull margins, static objects asleep, no forced bounds updates)
class RawScene {
public:
    RawScene() : m_dispatcher(&m_configuration), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration) {
        const Layout& layout = SceneLayout();
        m_world.setForceUpdateAllAabbs(false);
        AddStatic(Box({30, 0.5f, 30}), {0, -0.5f, 0}, false, 0);
        btCollisionShape* box = Box(glm::vec3(0.4f));
        for (const glm::vec3& p : layout.boxes) AddBody(box, p, 1.0f, kBoxLayer);
        btCollisionShape* mover = Box(glm::vec3(0.3f));
        for (const glm::vec3& p : layout.movers) m_movers.push_back(AddBody(mover, p, 0.0f, kMoverLayer));
        for (const Layout::Hull& hull : layout.debris) {
            auto shape = std::make_unique<btConvexHullShape>();
            for (const glm::vec3& v : hull.points) shape->addPoint(btVector3(v.x, v.y, v.z), false);
            shape->optimizeConvexHull();
            shape->setMargin(0.01f);
            shape->recalcLocalAabb();
            m_shapes.push_back(std::move(shape));
            AddBody(m_shapes.back().get(), hull.position, 1.0f, kDebrisLayer);
        }
        btCollisionShape* volume = Box({1.5f, 1, 1.5f});
        for (const glm::vec3& p : layout.volumes) AddStatic(volume, p, true, 0);
    }
    ~RawScene() {
        for (int i = m_world.getNumCollisionObjects() - 1; i >= 0; --i)
            m_world.removeCollisionObject(m_world.getCollisionObjectArray()[i]);
    }

    void Step() {
        const Layout& layout = SceneLayout();
        ++m_step;
        for (size_t i = 0; i < m_movers.size(); ++i) {
            glm::vec3 p = Layout::MoverAt(layout.movers[i], int(i), m_step);
            m_movers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        m_world.stepSimulation(kStep, 0, kStep);
        // The least a game needs from Bullet for its contact notices: who touches whom
        int touching = 0;
        for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i)
            touching += m_dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
        benchmark::DoNotOptimize(touching);
    }

    btCollisionWorld& World() { return m_world; }

private:
    btCollisionShape* Box(const glm::vec3& half) {
        m_shapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
        return m_shapes.back().get();
    }

    btRigidBody* AddBody(btCollisionShape* shape, const glm::vec3& p, float mass, int layer) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(0.1f, 0.1f);
        // The wrapper's defaults: friction 0.6 between two surfaces (Bullet multiplies the two
        // values) and an angular drag of 0.05 per second
        body->setFriction(std::sqrt(0.6f));
        body->setDamping(0.0f, 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep));
        if (mass == 0) {
            body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        // Kinematic bodies do nothing to each other: the wrapper never pairs them either
        m_world.addRigidBody(body.get(), 1 << layer, mass == 0 ? ~(1 << layer) : -1);
        m_objects.push_back(std::move(body));
        return static_cast<btRigidBody*>(m_objects.back().get());
    }

    void AddStatic(btCollisionShape* shape, const glm::vec3& p, bool trigger, int layer) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setActivationState(ISLAND_SLEEPING);
        object->setFriction(std::sqrt(0.6f));
        // Static objects do not pair with each other
        m_world.addCollisionObject(object.get(), 1 << layer, ~(1 << layer));
        m_objects.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_objects;
    std::vector<btRigidBody*> m_movers;
    int m_step = 0;
};

template <class Scene>
void RunSteps(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
    g_notices = 0;
    for (auto _ : state) scene.Step();
    state.counters["notices_per_step"] = benchmark::Counter(double(g_notices), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStepWrapper(benchmark::State& state) { RunSteps<WrapperScene>(state); }
void BM_PhysicsStepRawBullet(benchmark::State& state) { RunSteps<RawScene>(state); }
BENCHMARK(BM_PhysicsStepRawBullet)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWrapper)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);

// 32 rays straight down across the field; every other one leaves out the debris
struct Ray {
    glm::vec3 origin;
    uint32_t mask;
};

std::vector<Ray> Rays() {
    std::vector<Ray> rays;
    for (int i = 0; i < 32; ++i)
        rays.push_back({{-9.0f + 0.6f * float(i), 20.0f, -8.0f + 0.5f * float(i)},
                        i % 2 ? ~(1u << kDebrisLayer) : Engine::Physics::AllLayers});
    return rays;
}

void SetCastCounters(benchmark::State& state, int hits) {
    state.counters["per_cast"] =
        benchmark::Counter(32, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hits"] = double(hits);
}

void BM_RaycastsWrapper(benchmark::State& state) {
    WrapperScene scene;
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
    std::vector<Ray> rays = Rays();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : rays) {
            Engine::RaycastHit hit;
            hits += Engine::Physics::Raycast(ray.origin, {0, -1, 0}, hit, 50.0f, ray.mask);
        }
    }
    SetCastCounters(state, hits);
}

void BM_RaycastsRawBullet(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
    std::vector<Ray> rays = Rays();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : rays) {
            btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
            btVector3 to = from - btVector3(0, 50, 0);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            callback.m_collisionFilterGroup = int(1u << 31);  // a layer every object's mask lets in
            callback.m_collisionFilterMask = int(ray.mask);
            scene.World().rayTest(from, to, callback);
            hits += callback.hasHit();
        }
    }
    SetCastCounters(state, hits);
}
BENCHMARK(BM_RaycastsRawBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastsWrapper)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
