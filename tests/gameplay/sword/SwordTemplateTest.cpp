#include <cmath>
#include <string>
#include <vector>

#include "core/config/ConfigTypes.h"
#include "core/timescale/TimeScaleComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderComponents.h"
#include "gameplay/sword/SwordColliderScaler.h"
#include "gameplay/sword/SwordComponents.h"
#include "gameplay/sword/SwordInputEnabler.h"
#include "gameplay/sword/SwordSkinComponent.h"
#include "progression/skins/SkinMeshes.h"
#include "tests/gameplay/sword/SwordFixture.h"

namespace SwordTests {
namespace {

// The shipped sword template with the shipped sword configuration, on a player object
class SwordTemplateTest : public SwordTest {
protected:
    void SetUp() override {
        SwordTest::SetUp();
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Engine::RegisterPhysicsComponents();
        ASSERT_TRUE(Engine::LoadPhysicsSettings());
        Data::Configs::RegisterConfigTypes();
        Engine::RegisterRenderComponents();
        Helpers::RegisterTimeScaleComponents();
        Game::Players::RegisterSwordTypes();
        // The skin models under the sword draw the skins' meshes
        Game::Skins::RegisterSkinMeshes();

        Engine::DataReport report;
        auto shipped = Engine::Assets::LoadConfig<SwordConfig>("config/SwordConfig", report);
        ASSERT_TRUE(shipped) << report.ToString();
        config = *shipped;
        tpl = Engine::Assets::LoadTemplate("templates/Sword", report);
        ASSERT_TRUE(tpl && report.Ok()) << report.ToString();
    }

    Sword* Place() {
        Engine::GameObject* player = Engine::GameObject::Create("Player");
        Engine::DataReport report;
        Engine::GameObject* placed = tpl->Instantiate(player->GetTransform(), &report);
        EXPECT_TRUE(placed && report.Ok()) << report.ToString();
        return placed ? placed->GetComponent<Sword>() : nullptr;
    }

    std::shared_ptr<const Engine::Template> tpl;
};

TEST_F(SwordTemplateTest, TheTemplateWiresTheSwordItsShapesTrailsAndSkinModels) {
    Engine::DataReport report;
    EXPECT_TRUE(tpl->Validate(report)) << report.ToString();
    Sword* placed = Place();
    ASSERT_NE(placed, nullptr);
    Engine::GameObject* root = placed->GetGameObject();

    EXPECT_TRUE(placed->near && placed->far && placed->mesh);
    ASSERT_NE(placed->GetSwordCollisionHandler(), nullptr);
    ASSERT_FALSE(placed->colliders.empty());
    const int swordLayer = Engine::Layers::NameToLayer("Sword");
    for (const auto& shape : placed->colliders) {
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->GetGameObject()->Layer(), swordLayer) << shape->GetGameObject()->Name();
        EXPECT_FALSE(shape->IsTrigger());
    }
    auto* scaler = root->GetComponent<Game::Players::SwordColliderScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->m_colliders.size(), placed->colliders.size());
    EXPECT_NE(root->GetComponent<Game::Players::SwordInputEnabler>(), nullptr);
    EXPECT_FALSE(root->GetComponentsInChildren<Engine::TrailRenderer>(true).empty());

    auto* skins = root->GetComponent<Game::Players::SwordSkinComponent>();
    ASSERT_NE(skins, nullptr);
    ASSERT_TRUE(skins->m_swordSkinsParent && skins->m_trailSkinsParent);
    EXPECT_NE(skins->m_swordSkinsParent->Find("Katana"), nullptr);
    EXPECT_NE(skins->m_trailSkinsParent->Find("ClassicTrail"), nullptr);

    // The blade model lies along the sword's aim, with its edge across the roll's zero
    Engine::Transform* katana = skins->m_swordSkinsParent->Find("Katana");
    EXPECT_NEAR(glm::dot(katana->Up(), root->GetTransform()->Forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(katana->Right(), root->GetTransform()->Right()), 1.0f, 1e-5f);
}

TEST_F(SwordTemplateTest, WithTheShippedConfigurationASwipeCutsAcrossAndTheSwordSettles) {
    Sword* placed = Place();
    ASSERT_NE(placed, nullptr);
    Frame();
    const glm::vec3 rest = placed->GetTransform()->LocalPosition();
    EXPECT_FALSE(CollidersOn(placed));
    StartGameplay();

    input.Press(Centre() + glm::vec2(-200, 0));
    Frame();
    const float startX = camera->WorldToScreenPoint(placed->far->Position()).x;
    for (int i = 1; i <= 10; ++i) {
        input.MoveTo(Centre() + glm::vec2(-200 + 40.0f * i, 0));
        Frame();
    }
    EXPECT_TRUE(CollidersOn(placed));
    // The aim swings well across the screen and the blade's edge leads the swing
    EXPECT_GT(camera->WorldToScreenPoint(placed->far->Position()).x - startX, 200.0f);
    EXPECT_LT(std::abs(Engine::Math::DeltaAngle(Engine::Math::EulerAngles(placed->mesh->Rotation()).z, 0.0f)), 10.0f);

    input.Release();
    Frames(60);
    EXPECT_FALSE(CollidersOn(placed));
    EXPECT_LT(glm::distance(placed->GetTransform()->LocalPosition(), rest), 0.01f);
    for (auto* trail : placed->GetGameObject()->GetComponentsInChildren<Engine::TrailRenderer>(true))
        EXPECT_FALSE(trail->Enabled());
}

}  // namespace
}  // namespace SwordTests
