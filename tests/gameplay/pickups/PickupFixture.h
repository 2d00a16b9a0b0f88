#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/config/CommonLevelConfig.h"
#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/effects/EffectComponents.h"
#include "core/save/SaveDataManager.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/Spline.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "flow/cameras/CameraComponents.h"
#include "flow/levels/LevelManager.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/pickups/PickupServices.h"
#include "gameplay/pickups/PickupTypes.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/slicing/SlicingTypes.h"
#include "tests/support/EngineReset.h"

namespace PickupTests {

// The shipped assets and physics layers, a placed level with a short path and a save record,
// and the pickups' services pointed at the case: frames are one physics step of 0.02 s each
class PickupTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        TestSupport::ResetEngineState();
        Engine::Tweens::Reset();
        Engine::Layers::Reset();
        Engine::Physics::Reset();
        ResetGameStatics();
        Engine::Random::InitState(1234);

        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Engine::RegisterPhysicsComponents();
        ASSERT_TRUE(Engine::LoadPhysicsSettings());
        Data::Configs::RegisterConfigTypes();
        Engine::RegisterRenderComponents();
        Engine::RegisterAnimationTypes();
        Helpers::RegisterEffectComponents();
        Game::Components::RegisterCameraComponents();
        Game::Slicing::RegisterSlicingTypes();
        Game::Pickups::RegisterPickupTypes();

        dataFolder = TestSupport::FreshScratchFolder("slashway-pickups-");
        Engine::Application::SetPersistentDataPath(dataFolder.string());
        config.m_droppedObjectsToSpawnOnEnemyDeath = {{"templates/pickups/DroppedCoin"}};
        skins.Init();
        save = std::make_unique<Game::Managers::SaveDataManager>(config, skins);
        save->Create();

        Game::Pickups::PickupServices services;
        services.gameConfig = [this] { return &config; };
        services.playerTarget = [this] { return playerTarget; };
        services.playSound = [this](std::string_view id) { sounds.emplace_back(id); };
        services.startDefaultSlowMotion = [this](bool timer, float duration) {
            slowMotions.push_back({timer, duration});
        };
        Game::Pickups::PickupLinks::Configure(services);

        auto delays = std::make_shared<Data::Configs::CommonLevelConfig>();
        Game::Levels::LevelManagerServices levelServices;
        levelServices.player = []() -> Game::Players::IPlayer* { return nullptr; };
        levelServices.gdprInitialized = [] { return true; };
        levelServices.saveDataManager = [this] { return save.get(); };
        levelServices.gameConfig = [this] { return &config; };
        levelServices.commonLevelConfig = [delays] { return delays; };
        levelServices.currentLevelIndex = [] { return 0; };
        Game::Levels::LevelManager::Configure(std::move(levelServices));

        Engine::FrameLoopSettings settings;
        settings.frameTime = kFrame;
        loop = std::make_unique<Engine::FrameLoop>(settings);
        Engine::Physics::AttachToFrameLoop(*loop);
    }

    void TearDown() override {
        loop.reset();
        TestSupport::ResetEngineState();
        Engine::Tweens::Reset();
        Engine::Physics::Reset();
        Engine::Layers::Reset();
        ResetGameStatics();
        std::filesystem::remove_all(dataFolder);
    }

    static void ResetGameStatics() {
        Game::Levels::LevelManager::ResetForTests();
        Game::Pickups::PickupLinks::ResetForTests();
        Game::Pickups::Collectable::ResetForTests();
        Game::Pickups::DroppedObject::ResetForTests();
        Game::Slicing::Slicable::ResetForTests();
    }

    // The level every pickup and coin is placed under; its name decides whether it is a bonus level
    Game::Levels::LevelManager* PlaceLevel(const std::string& name = "Level1") {
        Engine::GameObject* levelObject = Engine::GameObject::Create(name);
        level = levelObject->AddComponent<Game::Levels::LevelManager>();
        Engine::GameObject* pathObject = Engine::GameObject::Create("Path", levelObject->GetTransform());
        auto* path = pathObject->AddComponent<Engine::Spline>();
        path->SetNodes({{.position = {0, 0, 0}}, {.position = {0, 0, 20}}});
        level->spline = path;
        Frames(1);
        return level;
    }

    Engine::GameObject* PlaceShipped(const std::string& address, const glm::vec3& position) {
        Engine::DataReport report;
        auto tpl = Engine::Assets::LoadTemplate(address, report);
        EXPECT_TRUE(tpl && report.Ok()) << report.ToString();
        if (!tpl) return nullptr;
        Engine::GameObject* placed = tpl->Instantiate(position, glm::quat(1, 0, 0, 0), LevelRoot(), &report);
        EXPECT_TRUE(placed && report.Ok()) << report.ToString();
        return placed;
    }

    // A template written in the case, placed under the level
    Engine::GameObject* PlaceJson(const std::string& json, const glm::vec3& position = glm::vec3(0.0f)) {
        Engine::DataReport report;
        auto tpl = Engine::Template::FromJson("tests/Inline", "Inline.json", Engine::Json::parse(json), report);
        EXPECT_TRUE(tpl && report.Ok()) << report.ToString();
        if (!tpl) return nullptr;
        Engine::GameObject* placed = tpl->Instantiate(position, glm::quat(1, 0, 0, 0), LevelRoot(), &report);
        EXPECT_TRUE(placed && report.Ok()) << report.ToString();
        return placed;
    }

    Engine::Transform* LevelRoot() const { return level ? level->GetTransform() : nullptr; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop->RunFrame();
            Helpers::EventManager::Process(1.0f);
        }
    }

    template <class T>
    std::vector<T*> UnderLevel() const {
        return level ? level->GetGameObject()->GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }

    struct SlowMotion {
        bool shouldUseTimer;
        float duration;
    };

    std::filesystem::path dataFolder;
    Data::Configs::GameConfig config;
    Data::Configs::SkinsDataConfig skins;
    std::unique_ptr<Game::Managers::SaveDataManager> save;
    std::unique_ptr<Engine::FrameLoop> loop;
    Game::Levels::LevelManager* level = nullptr;
    std::optional<glm::vec3> playerTarget;
    std::vector<std::string> sounds;
    std::vector<SlowMotion> slowMotions;
};

}  // namespace PickupTests
