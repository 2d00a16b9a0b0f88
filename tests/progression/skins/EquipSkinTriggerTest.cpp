#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventManager.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "flow/levels/LevelPrefabNameBuilder.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordSkinComponent.h"
#include "progression/skins/EquipSkinTrigger.h"
#include "progression/skins/SkinMeshes.h"
#include "tests/progression/skins/SkinFixture.h"

namespace SkinTests {
namespace {

using Game::Triggers::EquipSkinTrigger;

// A level with the shipped try-skin trigger on its path, 6 m ahead, and a kinematic blade
// that the test moves through it
class TrySkinTriggerTest : public SkinWorldTest {
protected:
    EquipSkinTrigger* PlaceTrigger() {
        if (!levelManager) PlaceLevel();
        Engine::GameObject* placed = Place("skins/TrySkinTrigger", levelManager->GetTransform());
        if (!placed) return nullptr;
        placed->GetTransform()->SetPosition({0, 0, 6});
        return placed->GetComponent<EquipSkinTrigger>();
    }

    Engine::GameObject* MakeBlade() {
        Engine::GameObject* blade = Engine::GameObject::Create("Blade");
        blade->SetLayer(Engine::Layers::NameToLayer("Sword"));
        blade->GetTransform()->SetPosition({0, 1.3f, 0});
        auto* body = blade->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        blade->AddComponent<Engine::BoxCollider>()->SetSize({0.16f, 0.08f, 1.5f});
        return blade;
    }

    // Through the trigger and out the other side, half a metre a frame
    void Sweep(Engine::GameObject& blade, float fromZ, float toZ) {
        const float step = toZ > fromZ ? 0.5f : -0.5f;
        for (float z = fromZ; step > 0 ? z <= toZ : z >= toZ; z += step) {
            blade.GetTransform()->SetPosition({0, 1.3f, z});
            Frame();
        }
    }

    int TrySkin() const { return skinSystem->GetTrySkinIndexToAllSkins(); }
};

TEST_F(TrySkinTriggerTest, ItIsSwitchedOffWhenTheRotationHasNothingLeftToOffer) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool active;
    };
    const std::vector<Case> cases = {
        {"a new player", [] {}, true},
        {"every try skin owned", [this] { OwnEveryTrySkin(); }, false},
        {"all but the last owned",
         [this] {
             for (size_t i = 0; i + 1 < trySkins.data.size(); ++i) Unlock(trySkins.data[i].SkinName);
         },
         true},
        {"the saved position past the list", [this] { save->SetTrySkinIndex(99); }, false},
        {"the current entry names no skin", [this] { trySkins.data[0].SkinName = "Butter Knife"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record and skin list for each case
        if (&c != &cases.front()) {
            TearDown();
            SetUp();
        }
        c.arrange();
        EquipSkinTrigger* trigger = PlaceTrigger();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->GetGameObject()->ActiveSelf(), c.active);
        EXPECT_EQ(EquipSkinTrigger::IsSkinTriggerDisabled(), !c.active);
        Frames(2);
        EXPECT_EQ(trigger->GetGameObject()->ActiveSelf(), c.active) << "and stays so once the level runs";
    }
}

TEST_F(TrySkinTriggerTest, ItShowsTheModelOfTheSkinOnOffer) {
    save->SetTrySkinIndex(1);
    EquipSkinTrigger* trigger = PlaceTrigger();
    ASSERT_NE(trigger, nullptr);
    ASSERT_TRUE(trigger->m_skinMeshFilter);
    EXPECT_EQ(trigger->SkinData().m_name, trySkins.data[1].SkinName);
    EXPECT_EQ(trigger->m_skinMeshFilter->GetMesh(),
              Engine::Meshes::Find(Game::Skins::SkinMeshName(ModelName(TrySkin()))));
}

TEST_F(TrySkinTriggerTest, TakingItLendsTheSkinForTheLevelAndTheSwordShowsItOnce) {
    Engine::GameObject* eye = Engine::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Engine::Camera>();
    Engine::GameObject* sword = Place("templates/Sword", eye->GetTransform());
    ASSERT_NE(sword, nullptr);
    auto* display = sword->GetComponent<Game::Players::SwordSkinComponent>();
    EquipSkinTrigger* trigger = PlaceTrigger();
    ASSERT_NE(trigger, nullptr);
    Engine::GameObject* blade = MakeBlade();
    Frame();
    EXPECT_EQ(display->SwordIndex(), Index("Katana"));

    const int offered = TrySkin();
    Sweep(*blade, 0.0f, 10.0f);
    EXPECT_EQ(levelManager->TrySkinIndex(), offered);
    EXPECT_TRUE(levelManager->WasSlicedTrySwordTrigger());
    EXPECT_FALSE(trigger->GetGameObject()->ActiveSelf());
    EXPECT_EQ(sounds, (std::vector<std::string>{"skin_equip"}));
    EXPECT_FALSE(skinSystem->HasUnlockedSkin(offered)) << "lent, not given";

    Frame();
    EXPECT_EQ(display->SwordIndex(), offered);
    EXPECT_TRUE(display->m_swordSkinsParent->Find(ModelName(offered))->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(display->m_swordSkinsParent->Find("Katana")->GetGameObject()->ActiveSelf());

    // Back through it: the trigger is gone, so nothing happens a second time
    levelManager->SetWasSlicedTrySwordTrigger(false);
    Sweep(*blade, 10.0f, 0.0f);
    EXPECT_FALSE(levelManager->WasSlicedTrySwordTrigger());
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(TrySkinTriggerTest, EquippingTheLastTrySkinBoughtInTheMeantimeSwitchesItOff) {
    for (size_t i = 0; i + 1 < trySkins.data.size(); ++i) Unlock(trySkins.data[i].SkinName);
    EquipSkinTrigger* trigger = PlaceTrigger();
    ASSERT_NE(trigger, nullptr);
    ASSERT_TRUE(trigger->GetGameObject()->ActiveSelf());

    const std::string last = trySkins.data.back().SkinName;
    Unlock(last);
    Helpers::EventManager::Process(1.0f);
    EXPECT_TRUE(trigger->GetGameObject()->ActiveSelf()) << "an unlock alone does not set it up again";
    ASSERT_TRUE(skinSystem->EquipSkin(Index(last)));
    Helpers::EventManager::Process(1.0f);
    EXPECT_FALSE(trigger->GetGameObject()->ActiveSelf());
}

// The level name announces the trigger wherever the level holds it, switched off or not
TEST_F(TrySkinTriggerTest, TheLevelNameCarriesTrySkinWhenTheLevelHoldsTheTrigger) {
    for (bool withTrigger : {false, true}) {
        Engine::World::ConstructionScope scope;
        Engine::GameObject* root = Engine::GameObject::Create("Level");
        root->AddComponent<Game::Levels::LevelManager>();
        Engine::GameObject* props = Engine::GameObject::Create("Props", root->GetTransform());
        props->SetActive(false);
        if (withTrigger) Place("skins/TrySkinTrigger", props->GetTransform());
        EXPECT_EQ(Game::Levels::LevelPrefabNameBuilder::CreateLevelPrefabName(7, *root),
                  withTrigger ? "Level7_TrySkin" : "Level7");
        scope.Cancel();
    }
}

}  // namespace
}  // namespace SkinTests
