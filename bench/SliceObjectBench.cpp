// One cut through the game's whole path, SwordCollisionHandler::SliceObject on a 10,000-triangle
// object: the renderer lookup, the mesh copied out of the renderer's mesh, the cut, two hulls,
// two new objects with their meshes, convex colliders and bodies in the physics world, their
// pushes, Slicables and shrink sequences. Beside it, in the same run, the engine slicer alone on
// the same mesh (copy, cut, two hulls), which is what the game adds its objects to.
//
// Two meshes: a flat-shaded sphere (one vertex per triangle corner, the game's look) and a
// smooth one (shared vertices), both 10,000 triangles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/slicer/Slicer.h"
#include "engine/slicer/SlicerMeshAdapter.h"
#include "engine/slicer/SlicerShapes.h"
#include "engine/tween/Tweens.h"
#include "flow/managers/Services.h"
#include "gameplay/slicing/MeshSlicing.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/sword/SwordCollisionHandler.h"

namespace {

// 2 * segments * (rings - 1) = 10,000
constexpr int kSegments = 100, kRings = 51;

std::shared_ptr<Engine::Mesh> FlatSphere() { return Engine::Meshes::Sphere(0.5f, kSegments, kRings); }
std::shared_ptr<Engine::Mesh> SmoothSphere() {
    return Engine::ToMesh(Engine::SlicerShapes::UvSphere(0.5f, kSegments, kRings), "SmoothSphere");
}

// The plane of a slanted swing through a point off the middle, so the pieces differ
const glm::vec3 kContact{0.07f, 1.05f, 3.02f};
const glm::vec3 kBladeUp = glm::normalize(glm::vec3(0.35f, 1.0f, 0.1f));

struct Scene {
    Data::Configs::GameConfig config;
    std::unique_ptr<Engine::FrameLoop> loop;
    Game::Players::SwordCollisionHandler* handler = nullptr;
    std::shared_ptr<Engine::Material> material = Engine::Material::Create("Lit", Engine::Color(0.7f, 0.5f, 0.3f, 1.0f));

    Scene() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Layers::SetName(16, "SlicedPart");
        config.m_slicableDestroyDelay = 2.0f;
        config.m_sliceTorque = 6.0f;
        Game::Managers::Services::Current().gameConfig = [this] { return &config; };
        loop = std::make_unique<Engine::FrameLoop>();
        Engine::Physics::AttachToFrameLoop(*loop);
        handler = Engine::GameObject::Create("Blade")->AddComponent<Game::Players::SwordCollisionHandler>();
        loop->RunFrame();
    }
    ~Scene() {
        Engine::Tweens::Reset();
        Engine::World::Reset();
        Game::Managers::Services::ResetForTests();
        Engine::Log::SetConsoleEnabled(true);
    }

    Engine::GameObject* MakeObject(const std::shared_ptr<Engine::Mesh>& mesh) {
        Engine::GameObject* object = Engine::GameObject::Create("Statue");
        object->GetTransform()->SetPosition(glm::vec3(0.0f, 1.0f, 3.0f));
        object->AddComponent<Engine::MeshFilter>()->SetMesh(mesh);
        object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        object->AddComponent<Game::Slicing::Slicable>();
        return object;
    }

    // Destroys the object and its pieces at the end of a frame
    void Clear() {
        for (Engine::GameObject* root : std::vector<Engine::GameObject*>(Engine::World::ActiveScene()->RootObjects()))
            if (root != handler->GetGameObject()) Engine::Object::Destroy(root);
        Engine::Tweens::KillAll();
        loop->RunFrame();
    }
};

void SliceObject(benchmark::State& state, std::shared_ptr<Engine::Mesh> (*makeMesh)()) {
    Scene scene;
    const std::shared_ptr<Engine::Mesh> mesh = makeMesh();
    for (auto _ : state) {
        state.PauseTiming();
        Engine::GameObject* object = scene.MakeObject(mesh);
        state.ResumeTiming();
        scene.handler->SliceObject(object, 10.0f, kBladeUp, kContact, glm::vec3(0.0f, 0.0f, -1.0f),
                                   glm::vec3(0.2f, 0.0f, 0.0f));
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    state.counters["triangles"] = double(mesh->TriangleCount());
}

// The peer: the slicer's own work on the same mesh and plane, nothing of the game's
void SlicerAlone(benchmark::State& state, std::shared_ptr<Engine::Mesh> (*makeMesh)()) {
    const std::shared_ptr<Engine::Mesh> mesh = makeMesh();
    Engine::Slicer slicer;
    const glm::vec3 localPoint = kContact - glm::vec3(0.0f, 1.0f, 3.0f);
    size_t hullCorners = 0;
    for (auto _ : state) {
        const Engine::SlicerMesh data = Engine::ToSlicerMesh(*mesh);
        auto result = slicer.Slice(data, localPoint, kBladeUp, -1);
        Engine::ConvexHull upper = slicer.ComputeHull(result->upper, Game::Slicing::SlicedHull::MaxHullVertices);
        Engine::ConvexHull lower = slicer.ComputeHull(result->lower, Game::Slicing::SlicedHull::MaxHullVertices);
        hullCorners = upper.vertices.size() + lower.vertices.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["triangles"] = double(mesh->TriangleCount());
    state.counters["hull_corners"] = double(hullCorners);
}

BENCHMARK_CAPTURE(SliceObject, FlatSphere10k, FlatSphere)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SlicerAlone, FlatSphere10k, FlatSphere)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SliceObject, SmoothSphere10k, SmoothSphere)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SlicerAlone, SmoothSphere10k, SmoothSphere)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
