#include <string>
#include <vector>

#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "gameplay/sword/SwordColliderScaler.h"
#include "gameplay/sword/SwordInputEnabler.h"
#include "gameplay/sword/SwordSkinComponent.h"
#include "tests/gameplay/sword/SwordFixture.h"

namespace SwordTests {
namespace {

using Data::Enums::WeaponType;
using Game::Players::SwordColliderScaler;
using Game::Players::SwordInputEnabler;
using Game::Players::SwordSkinComponent;

TEST_F(SwordTest, InputEnablerGivesInputBackAfterItsDelay) {
    MakeSword();
    auto* enabler = sword->GetGameObject()->AddComponent<SwordInputEnabler>();
    Frame();
    sword->SetInputEnabled(false);
    handler->SetEnabled(false);

    enabler->EnableInput(0.1f);
    Frames(3);
    // A second blocked hit restarts the wait
    enabler->EnableInput(0.1f);
    Frames(6);  // 0.1 s since the restart
    EXPECT_FALSE(sword->IsInputEnabled());
    EXPECT_FALSE(handler->Enabled());
    Frame();
    EXPECT_TRUE(sword->IsInputEnabled());
    EXPECT_TRUE(handler->Enabled());
    EXPECT_FALSE(enabler->IsWaiting());

    // Once given back, input is not given back again behind a later block's back
    sword->SetInputEnabled(false);
    Frames(10);
    EXPECT_FALSE(sword->IsInputEnabled());
}

TEST_F(SwordTest, InputEnablerRefusesANegativeDelay) {
    MakeSword();
    auto* enabler = sword->GetGameObject()->AddComponent<SwordInputEnabler>();
    Frame();
    Engine::AssertRecorder asserts;
    enabler->EnableInput(-1.0f);
#if defined(SLASHWAY_DEVELOPMENT) && SLASHWAY_DEVELOPMENT
    EXPECT_EQ(asserts.Count(), 1);
#endif
    sword->SetInputEnabled(false);
    Frame();
    EXPECT_TRUE(sword->IsInputEnabled());
}

TEST_F(SwordTest, ColliderScalerStretchesTheShapesAlongZForTheEquippedWeapon) {
    struct Case {
        float colliderScale;
        glm::vec3 expected;
    };
    const glm::vec3 authored(0.5f, 0.25f, 2.0f);
    for (const Case c : {Case{2.5f, {0.5f, 0.25f, 5.0f}}, Case{0.0f, authored}, Case{-1.0f, authored}}) {
        SCOPED_TRACE(c.colliderScale);
        TearDown();
        SetUp();
        gameConfig.m_weaponDataArray[size_t(WeaponType::Laser)].colliderScale = c.colliderScale;
        save->Data().m_equippedWeaponType = WeaponType::Laser;
        MakeSword();
        collider->GetTransform()->SetLocalScale(authored);
        auto* scaler = sword->GetGameObject()->AddComponent<SwordColliderScaler>();
        scaler->m_colliders = {collider};
        // Every frame from the authored scale, never compounding
        Frames(5);
        EXPECT_EQ(collider->GetTransform()->LocalScale(), c.expected);
    }
}

// Skins: 0 trail and 1 sword with models, 2 a sword whose model is missing, 3 a trail without an
// object, 4 a second sword, 5 a kind the sword does not show
class SwordSkinTest : public SwordTest {
protected:
    void SetUp() override {
        SwordTest::SetUp();
        skins.androidSkinsData = {Skin(0, "skins/ClassicTrail"), Skin(1, "skins/Katana"),
                                  Skin(1, "skins/Cleaver"),      Skin(0, ""),
                                  Skin(1, "skins/sword/Sabre"),  Skin(2, "skins/Banner")};
        skins.Init();
        save->Data().m_equippedTrailSkinIndex = 0;
        save->Data().m_equippedSwordSkinIndex = 1;

        Engine::GameObject* root = Engine::GameObject::Create("Sword");
        swordSkins = Engine::GameObject::Create("SwordSkins", root->GetTransform())->GetTransform();
        trailSkins = Engine::GameObject::Create("TrailSkins", root->GetTransform())->GetTransform();
        for (const char* name : {"Katana", "Sabre"}) Engine::GameObject::Create(name, swordSkins);
        for (const char* name : {"ClassicTrail", "EmberTrail"}) Engine::GameObject::Create(name, trailSkins);
        component = root->AddComponent<SwordSkinComponent>();
        component->m_swordSkinsParent = swordSkins;
        component->m_trailSkinsParent = trailSkins;
    }

    static Data::Serializables::SkinData Skin(int category, const std::string& object) {
        Data::Serializables::SkinData skin;
        skin.m_category = category;
        skin.m_object.address = object;
        return skin;
    }

    // The names of the active models under a parent
    static std::vector<std::string> Shown(Engine::Transform* parent) {
        std::vector<std::string> names;
        for (Engine::Transform* child : parent->Children())
            if (child->GetGameObject()->ActiveSelf()) names.push_back(child->Name());
        return names;
    }

    Engine::Transform* swordSkins = nullptr;
    Engine::Transform* trailSkins = nullptr;
    SwordSkinComponent* component = nullptr;
};

TEST_F(SwordSkinTest, ShowsTheSkinInUseAndLogsTheOnesItCannotShow) {
    using Strings = std::vector<std::string>;
    struct Case {
        const char* name;
        int equippedSword, equippedTrail, trySkin, weaponSwordSkin;
        Strings sword, trail;
        std::string error;
        int trySkinAfter;
    };
    const std::vector<Case> cases = {
        {"the equipped skins", 1, 0, -1, 0, {"Katana"}, {"ClassicTrail"}, "", -1},
        {"a sword skin whose model is missing",
         2,
         0,
         -1,
         0,
         {},
         {"ClassicTrail"},
         "Failed to find sword skin: 'Cleaver'",
         -1},
        {"a trail skin without an object",
         1,
         3,
         -1,
         0,
         {"Katana"},
         {},
         "Trail: no skin object assigned. SkinIndex: 3",
         -1},
        {"a sword skin index past the list",
         99,
         0,
         -1,
         0,
         {},
         {"ClassicTrail"},
         "Sword: no skin prefab assigned. SkinIndex: 99",
         -1},
        {"a sword skin lent for the level", 1, 0, 4, 0, {"Sabre"}, {"ClassicTrail"}, "", 4},
        {"a trail skin lent for the level", 4, 3, 0, 0, {"Sabre"}, {"ClassicTrail"}, "", 0},
        {"a lent skin of another kind",
         1,
         0,
         5,
         0,
         {"Katana"},
         {"ClassicTrail"},
         "try skin category not implemented. 5",
         -1},
        {"the weapon's own sword skin", 1, 0, 1, 4, {"Sabre"}, {"ClassicTrail"}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        save->Data().m_equippedSwordSkinIndex = c.equippedSword;
        save->Data().m_equippedTrailSkinIndex = c.equippedTrail;
        gameConfig.m_weaponDataArray[0].swordSkinIndex = c.weaponSwordSkin;
        level->SetTrySkinIndex(c.trySkin);
        Engine::LogCapture log;
        Frames(3);
        EXPECT_EQ(Shown(swordSkins), c.sword);
        EXPECT_EQ(Shown(trailSkins), c.trail);
        EXPECT_EQ(level->TrySkinIndex(), c.trySkinAfter);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.error.empty() ? 0u : 1u);
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << c.error;
        }
    }
}

TEST_F(SwordSkinTest, FollowsAChangeOfTheEquippedSkin) {
    Frames(2);
    EXPECT_EQ(Shown(swordSkins), std::vector<std::string>{"Katana"});
    save->Data().m_equippedSwordSkinIndex = 4;
    Frame();
    EXPECT_EQ(component->SwordIndex(), 4);
    EXPECT_EQ(Shown(swordSkins), std::vector<std::string>{"Sabre"});
    EXPECT_EQ(Shown(trailSkins), std::vector<std::string>{"ClassicTrail"});
}

}  // namespace
}  // namespace SwordTests
