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
#include "flow/managers/Services.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/pickups/PickupTypes.h"
#include "gameplay/player/Player.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/slicing/SlicingTypes.h"
#include "tests/support/GameplayHarness.h"

namespace PickupTests {

// The gameplay harness on the shipped assets and physics layers, with a record of the
// slow-motion episodes asked for; the level (placed by PlaceLevel) has a short path. Frames are
// one physics step of 0.02 s each
class PickupTest : public TestSupport::GameplayHarness {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        GameplayHarness::SetUp();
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

        gameConfig.m_droppedObjectsToSpawnOnEnemyDeath = {{"templates/pickups/DroppedCoin"}};
        levelDelays = std::make_shared<Data::Configs::CommonLevelConfig>();
        levelIndex = 0;
        Game::Managers::Services::Current().startDefaultSlowMotion = [this](bool timer, float duration) {
            slowMotions.push_back({timer, duration});
        };
    }

    // The level every pickup and coin is placed under; its name decides whether it is a bonus level
    Game::Levels::LevelManager* PlaceLevel(const std::string& name = "Level1") {
        GameplayHarness::PlaceLevel(name, 20.0f);
        Frames(1);
        return level;
    }

    // Coins fly to the player's target point: here a player without a shape standing there
    void AimAt(const glm::vec3& target) {
        if (!player) PlacePlayer(target, {.shape = TestSupport::PlayerParts::Shape::None, .sword = false});
        player->GetTransform()->SetPosition(target);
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

    template <class T>
    std::vector<T*> UnderLevel() const {
        return level ? level->GetGameObject()->GetComponentsInChildren<T>(true) : std::vector<T*>{};
    }

    struct SlowMotion {
        bool shouldUseTimer;
        float duration;
    };

    std::vector<SlowMotion> slowMotions;
};

}  // namespace PickupTests
