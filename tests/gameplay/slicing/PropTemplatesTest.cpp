// The shipped sliceable props: each template loads cleanly, is wired for the blade's contact
// (a dynamic body, a shape, a Slicable with its own cut face), and cuts into two pieces that
// keep its volume; the closed ones stay closed
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/config/SplineMovementConfig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/RenderComponents.h"
#include "engine/slicer/SlicerMesh.h"
#include "engine/slicer/SlicerMeshAdapter.h"
#include "gameplay/slicing/SlicingTypes.h"
#include "tests/gameplay/slicing/SlicingFixture.h"

namespace SlicingTests {
namespace {

class PropTemplatesTest : public SlicingTest {
protected:
    void SetUp() override {
        SlicingTest::SetUp();
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Engine::RegisterPhysicsComponents();
        Engine::RegisterRenderComponents();
        Game::Slicing::RegisterSlicingTypes();
    }
};

TEST_F(PropTemplatesTest, EveryPropIsWiredForTheBladeAndCutsIntoTwoPiecesOfItsVolume) {
    const struct {
        const char* address;
        bool closed;
    } props[] = {
        {"templates/props/Crate", true}, {"templates/props/Barrel", true}, {"templates/props/Statue", true},
        {"templates/props/Melon", true}, {"templates/props/Pot", false},
    };
    for (const auto& p : props) {
        SCOPED_TRACE(p.address);
        Engine::DataReport report;
        auto tpl = Engine::Assets::LoadTemplate(p.address, report);
        ASSERT_TRUE(tpl && report.Ok()) << report.ToString();
        Engine::GameObject* prop =
            tpl->Instantiate(glm::vec3(0.0f, 1.3f, 3.0f), glm::quat(1, 0, 0, 0), nullptr, &report);
        ASSERT_TRUE(prop && report.Ok()) << report.ToString();

        // The blade's body is kinematic: only a dynamic body on the prop's side reports a touch
        auto* body = prop->GetComponent<Engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_NE(prop->GetComponent<Engine::Collider>(), nullptr);
        auto* slicable = prop->GetComponent<Slicable>();
        ASSERT_NE(slicable, nullptr);
        EXPECT_NE(slicable->m_crossSectionMaterial, nullptr);

        const auto& mesh = *prop->GetComponent<Engine::MeshFilter>()->GetMesh();
        const Engine::SlicerMesh whole = Engine::ToSlicerMesh(mesh);
        EXPECT_EQ(Engine::CheckMeshEdges(whole).ClosedAndOriented(), p.closed);
        handler->SliceObject(prop, 10.0f, glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)), glm::vec3(0.03f, 1.35f, 3.0f),
                             glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f));
        const auto pieces = Debris();
        ASSERT_EQ(pieces.size(), 2u);
        double volume = 0.0;
        for (Engine::GameObject* piece : pieces) {
            const Engine::SlicerMesh data = Engine::ToSlicerMesh(*piece->GetComponent<Engine::MeshFilter>()->GetMesh());
            if (p.closed) {
                EXPECT_TRUE(Engine::CheckMeshEdges(data).ClosedAndOriented());
            }
            volume += Engine::MeshVolume(data);
            Engine::Object::Destroy(piece);
        }
        if (p.closed) {
            EXPECT_NEAR(volume, Engine::MeshVolume(whole), 1e-5 * Engine::MeshVolume(whole));
        }
        Frame();
    }
}

// The debris surface the configuration names is a physics material that loads
TEST_F(PropTemplatesTest, TheShippedDebrisSurfaceLoads) {
    Engine::DataReport report;
    auto config = Engine::Assets::LoadConfig<Engine::PhysicsMaterial>("templates/props/SlicedSurface", report);
    ASSERT_TRUE(config) << report.ToString();
    EXPECT_GT(config->friction, 0.0f);
}

// A melon cut at the blade's reach with the game's own pushes, seen by a camera that runs on
// at the runner's speed: half a second later both halves are still in the picture (they
// used to be out of it within three frames). The cut is the widest the game makes: a plane
// whose push runs sideways and a swing the same way
TEST_F(PropTemplatesTest, ACutMelonsHalvesAreStillOnScreenHalfASecondLater) {
    Data::Configs::RegisterConfigTypes();
    Engine::DataReport report;
    auto shipped = Engine::Assets::LoadConfig<Data::Configs::GameConfig>("config/GameConfig", report);
    auto run = Engine::Assets::LoadConfig<Data::Configs::SplineMovementConfig>("config/SplineMovementConfig", report);
    ASSERT_TRUE(shipped && run) << report.ToString();
    gameConfig = *shipped;
    Engine::Physics::SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));

    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->SetNearClipPlane(0.05f);
    eye->GetTransform()->SetPosition({0.0f, 1.6f, 0.0f});
    eye->GetTransform()->SetEulerAngles({10.0f, 0.0f, 0.0f});  // the framing's ten degrees down

    auto tpl = Engine::Assets::LoadTemplate("templates/props/Melon", report);
    ASSERT_TRUE(tpl) << report.ToString();
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "to the right" : "to the left");
        eye->GetTransform()->SetPosition({0.0f, 1.6f, 0.0f});
        Engine::GameObject* melon =
            tpl->Instantiate(glm::vec3(0.2f * side, 1.2f, 3.0f), glm::quat(1, 0, 0, 0), level->GetTransform(), &report);
        ASSERT_NE(melon, nullptr);
        float forceScale = melon->GetComponent<Slicable>()->m_sliceForceOverride;
        if (forceScale <= 0.0f) forceScale = gameConfig.m_sliceForce;
        handler->SliceObject(melon, forceScale, glm::vec3(0.0f, 0.0f, 1.0f), melon->GetTransform()->Position(),
                             glm::vec3(0.0f, 0.0f, -side), glm::vec3(0.25f * side, -0.05f, 0.0f));
        std::vector<Engine::GameObject*> halves = Debris();
        ASSERT_EQ(halves.size(), 2u);
        std::vector<Engine::Handle<Engine::GameObject>> kept(halves.begin(), halves.end());
        const int frames = int(0.5f / kFrame);
        for (int i = 1; i <= frames; ++i) {
            eye->GetTransform()->SetPosition({0.0f, 1.6f, run->defaultSpeed * kFrame * float(i)});
            Frame();
        }
        for (const auto& half : kept) {
            ASSERT_TRUE(half.Get());
            glm::vec3 seen =
                camera->WorldToViewportPoint(half->GetComponent<Engine::MeshRenderer>()->WorldBounds().center);
            EXPECT_GT(seen.z, 0.5f);
            EXPECT_TRUE(seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f)
                << half->Name() << " at " << seen.x << ", " << seen.y;
            Engine::Object::Destroy(half.Get());
        }
        Frame();
    }
}

}  // namespace
}  // namespace SlicingTests
