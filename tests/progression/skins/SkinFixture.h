#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/SwordConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "core/effects/EffectComponents.h"
#include "core/save/SaveDataManager.h"
#include "core/timescale/TimeScaleComponents.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/sword/SwordComponents.h"
#include "progression/skins/SkinComponents.h"
#include "progression/skins/SkinSystem.h"
#include "tests/support/GameplayHarness.h"

namespace SkinTests {

// The gameplay harness on a 1/60 s frame loop with the shipped skins on a fresh record
// (Classic Trail and Katana owned and equipped): the save data and the skin system the way the
// game manager creates them, every type the skin, sword and level templates name, and the
// shipped sword configuration; a placed level's manager holds this level's try skin
class SkinWorldTest : public TestSupport::GameplayHarness {
protected:
    SkinWorldTest() : GameplayHarness(1.0f / 60.0f) {}

    void SetUp() override {
        GameplayHarness::SetUp();
        levelManager = nullptr;
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Engine::RegisterPhysicsComponents();
        ASSERT_TRUE(Engine::LoadPhysicsSettings());
        Data::Configs::RegisterConfigTypes();
        Engine::RegisterRenderComponents();
        Engine::RegisterAnimationTypes();
        Helpers::RegisterTimeScaleComponents();
        Helpers::RegisterEffectComponents();
        Game::Players::RegisterSwordTypes();
        Game::Skins::RegisterSkinTypes();

        Engine::DataReport report;
        auto shippedSkins =
            Engine::Assets::LoadConfig<Data::Configs::SkinsDataConfig>("config/SkinsDataConfig", report);
        auto shippedTrySkins =
            Engine::Assets::LoadConfig<Data::Configs::TrySkinsConfig>("config/TrySkinsConfig", report);
        ASSERT_TRUE(shippedSkins && shippedTrySkins) << report.ToString();
        skins = *shippedSkins;
        skins.Init();
        trySkins = *shippedTrySkins;

        save = std::make_unique<Game::Managers::SaveDataManager>(gameConfig, skins);
        skinSystem = Engine::GameObject::Create("SkinSystem")->AddComponent<Game::Skins::SkinSystem>();
        skinSystem->Create(*save, *save, skins, trySkins, nullptr);
        save->SetSkinSystem(skinSystem);
        save->Create();
        save->Load();

        windowManagerExists = true;
        Game::Managers::Services& services = Game::Managers::Services::Current();
        services.skinsDataConfig = [this] { return &skins; };
        services.swordConfig = [] {
            Engine::DataReport report;
            return Engine::Assets::LoadConfig<Data::Configs::SwordConfig>("config/SwordConfig", report);
        };
    }

    Game::Levels::LevelManager* PlaceLevel() {
        levelManager = GameplayHarness::PlaceLevel("Level");
        return levelManager;
    }

    // A copy of a shipped template under `parent`; null (the test failed) when it cannot be placed
    static Engine::GameObject* Place(const std::string& address, Engine::Transform* parent = nullptr) {
        Engine::DataReport report;
        auto tpl = Engine::Assets::LoadTemplate(address, report);
        Engine::GameObject* placed = tpl ? tpl->Instantiate(parent, &report) : nullptr;
        EXPECT_TRUE(placed && report.Ok()) << address << ": " << report.ToString();
        return placed;
    }

    int Index(std::string_view name) const {
        int index = skins.GetSkinIndexByName(name);
        EXPECT_GE(index, 0) << "no skin \"" << name << "\"";
        return index;
    }
    // Unlocked as the shop does it, so the bus hears of it
    void Unlock(std::string_view name) { skinSystem->UnlockSkin(Index(name), "test"); }
    void OwnEveryTrySkin() {
        for (const auto& entry : trySkins.data) Unlock(entry.SkinName);
    }
    // The model's name under the sword template: the last part of the skin object's address
    std::string ModelName(int skinIndex) const {
        const std::string& address = skins.SkinsData()[size_t(skinIndex)].m_object.address;
        return address.substr(address.rfind('/') + 1);
    }

    void Frame() { Frames(1); }

    Data::Configs::TrySkinsConfig trySkins;
    Game::Skins::SkinSystem* skinSystem = nullptr;
    Game::Levels::LevelManager* levelManager = nullptr;
};

}  // namespace SkinTests
