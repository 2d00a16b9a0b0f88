#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderComponents.h"
#include "flow/scenery/SceneryComponents.h"
#include "flow/scenery/SceneryLook.h"
#include "flow/scenery/SceneryMeshes.h"
#include "tests/flow/scenery/SceneryFixture.h"

namespace SceneryTests {
namespace {

using SceneryKitTest = SceneryTest;

TEST_F(SceneryKitTest, RegistrationNamesTheComponentsAndEveryMeshOfTheKit) {
    Game::Scenery::RegisterSceneryTypes();
    for (const char* type : {"PathRoad", "PathTerrain", "PathScatter", "PathAnchor", "SceneryLook"})
        EXPECT_NE(Engine::TypeRegistry::FindComponent(type), nullptr) << type;
    for (std::string_view name : Game::Scenery::SceneryMeshNames()) {
        SCOPED_TRACE(std::string(name));
        auto mesh = Engine::Meshes::Find("Scenery/" + std::string(name));
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->VertexCount(), 0);
        // Each part of a prop is coloured by one of its renderer's materials: none is empty
        for (int s = 0; s < mesh->SubMeshCount(); ++s) EXPECT_FALSE(mesh->Triangles(s).empty()) << "sub-mesh " << s;
    }
    // Whatever stands on the ground has its foot at its origin, so a scatter can put it there
    for (const char* name :
         {"PineTree",  "SnowPine", "RoundTree",    "PalmTree",  "Grass",      "Flowers", "Spire",
          "Mesa",      "Cactus",   "Arch",         "StoneArch", "FinishGate", "Lantern", "StoneLantern",
          "FencePost", "Column",   "BrokenColumn", "Obelisk",   "Flag",       "Hut"}) {
        auto mesh = Engine::Meshes::Find("Scenery/" + std::string(name));
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_NEAR(mesh->GetBounds().Min().y, 0.0f, 0.05f) << name;
    }
}

TEST_F(SceneryKitTest, LookSetsTheFogDistancesAndTurnsTheTaggedSun) {
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    sun->SetTag("DirectionalLight");
    sun->AddComponent<Engine::Light>();
    auto* look = Engine::GameObject::Create("Level")->AddComponent<Game::Scenery::SceneryLook>();
    look->m_fogMode = Engine::FogMode::Exponential;
    look->m_fogStartDistance = 5.0f;
    look->m_fogEndDistance = 55.0f;
    look->m_fogDensity = 0.04f;
    look->m_setSunRotation = true;
    look->m_sunRotation = {20.0f, 90.0f, 0.0f};
    look->Apply();
    const Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    EXPECT_EQ(settings.fogMode, Engine::FogMode::Exponential);
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 5.0f);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 55.0f);
    EXPECT_FLOAT_EQ(settings.fogDensity, 0.04f);
    glm::vec3 forward = sun->GetTransform()->Forward();
    glm::vec3 expected = Engine::Math::Euler(20.0f, 90.0f, 0.0f) * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::length(forward - expected), 1e-4f);
}

}  // namespace
}  // namespace SceneryTests
