#include <fstream>
#include <string>
#include <vector>

#include "core/effects/AutoDestroyParticle.h"
#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/DroppedObject.h"
#include "tests/gameplay/pickups/PickupFixture.h"

namespace PickupTests {
namespace {

using Game::Pickups::Collectable;
using Game::Pickups::DroppedObject;

class PickupTemplateTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        PlaceLevel();
    }

    static std::vector<std::string> AddressesUnder(const std::string& folder) {
        std::vector<std::string> found;
        for (const std::string& address : Engine::Assets::Addresses())
            if (address.starts_with(folder)) found.push_back(address);
        return found;
    }
};

TEST_F(PickupTemplateTest, EveryShippedPickupAndEffectTemplateChecksCleanAndPlaces) {
    int templates = 0;
    for (const char* folder : {"templates/pickups/", "templates/effects/"}) {
        for (const std::string& address : AddressesUnder(folder)) {
            if (!Engine::Assets::PathOf(address).ends_with(".json")) continue;
            std::ifstream file(Engine::Assets::Root() + "/" + Engine::Assets::PathOf(address));
            if (Engine::Json::parse(file).value("kind", "") != "template") continue;
            ++templates;
            Engine::DataReport report;
            auto tpl = Engine::Assets::LoadTemplate(address, report);
            ASSERT_TRUE(tpl) << address << ": " << report.ToString();
            EXPECT_TRUE(tpl->Validate(report) && report.Ok()) << address << ": " << report.ToString();
            EXPECT_NE(PlaceShipped(address, {0, 0, 5}), nullptr) << address;
        }
    }
    EXPECT_GE(templates, 10);
}

TEST_F(PickupTemplateTest, PickupsAreTouchedThroughATriggerAndContainersCanAlsoBeCut) {
    for (const char* address : {"templates/pickups/Coin", "templates/pickups/Key", "templates/pickups/Crate",
                                "templates/pickups/Vase", "templates/pickups/Chest"}) {
        SCOPED_TRACE(address);
        Engine::GameObject* placed = PlaceShipped(address, {0, 0, 5});
        ASSERT_NE(placed, nullptr);
        auto* pickup = placed->GetComponent<Collectable>();
        ASSERT_NE(pickup, nullptr);
        bool trigger = false;
        for (Engine::Collider* shape : placed->GetComponents<Engine::Collider>()) trigger |= shape->IsTrigger();
        EXPECT_TRUE(trigger);
        EXPECT_NE(placed->GetComponentInChildren<Engine::MeshRenderer>(), nullptr);
        if (!pickup->DropsObjects()) continue;
        // The blade only reports solid contacts with a moving body
        EXPECT_NE(placed->GetComponent<Game::Slicing::Slicable>(), nullptr);
        auto* body = placed->GetComponent<Engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_FALSE(body->UseGravity());
    }
}

TEST_F(PickupTemplateTest, TheConfiguredDropsAreDroppedCoinsOnTheDebrisLayer) {
    Engine::DataReport report;
    auto shipped = Engine::Assets::LoadConfig<Data::Configs::GameConfig>("config/GameConfig", report);
    ASSERT_TRUE(shipped) << report.ToString();
    ASSERT_FALSE(shipped->m_droppedObjectsToSpawnOnEnemyDeath.empty());
    for (const auto& ref : shipped->m_droppedObjectsToSpawnOnEnemyDeath) {
        SCOPED_TRACE(ref.address);
        Engine::GameObject* placed = PlaceShipped(ref.address, {0, 0, 5});
        ASSERT_NE(placed, nullptr);
        EXPECT_NE(placed->GetComponent<DroppedObject>(), nullptr);
        ASSERT_NE(placed->GetComponent<Engine::Rigidbody>(), nullptr);
        // Debris is what the player and projectiles pass through
        EXPECT_EQ(placed->Layer(), Engine::Layers::NameToLayer("SlicedPart"));
        for (Engine::Collider* shape : placed->GetComponentsInChildren<Engine::Collider>()) {
            EXPECT_EQ(shape->GetGameObject()->Layer(), Engine::Layers::NameToLayer("SlicedPart"));
            EXPECT_FALSE(shape->IsTrigger());
        }
    }
}

TEST_F(PickupTemplateTest, SmokeIsDrawnWithItsShippedPuffImage) {
    std::shared_ptr<Engine::Material> smoke = Engine::LoadMaterial("templates/effects/SmokePuff");
    ASSERT_NE(smoke, nullptr);
    ASSERT_NE(smoke->MainTexture(), nullptr);
    EXPECT_EQ(smoke->MainTexture()->Width(), 64);
    EXPECT_EQ(smoke->MainTexture()->Height(), 64);
}

TEST_F(PickupTemplateTest, EffectsPlayOnceAndRemoveThemselves) {
    for (const char* address : {"templates/effects/HitSparks", "templates/effects/DeathSmoke",
                                "templates/effects/CoinSparkle", "templates/effects/WoodBurst"}) {
        SCOPED_TRACE(address);
        Engine::GameObject* placed = PlaceShipped(address, {0, 0, 5});
        ASSERT_NE(placed, nullptr);
        EXPECT_NE(placed->GetComponent<Helpers::AutoDestroyParticle>(), nullptr);
        Engine::Handle<Engine::GameObject> handle(placed);
        Frames(2);
        ASSERT_TRUE(handle);
        EXPECT_GT(placed->GetComponent<Engine::ParticleSystem>()->ParticleCount(), 0);
        Frames(int(2.0f / kFrame));
        EXPECT_FALSE(handle);
    }
}

}  // namespace
}  // namespace PickupTests
