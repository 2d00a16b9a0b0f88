#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/config/CommonLevelConfig.h"
#include "core/config/EgoCameraConfig.h"
#include "core/config/GameConfig.h"
#include "core/config/SlowMotionConfig.h"
#include "core/config/SmoothLookAtConfig.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "flow/cameras/CameraTarget.h"
#include "flow/cameras/EgoCamera.h"
#include "flow/cameras/SmoothLookAt.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "tests/support/GameReset.h"

namespace CameraTests {

constexpr float kFrame = 1.0f / 60.0f;

inline int FramesFor(float seconds) { return int(seconds / kFrame + 0.5f); }

// A level without a player (its own update then stays out of the way), a time-scale manager
// whose default episode holds at 0.2, and the player's camera at the origin looking along +Z
// with a field of view of 60 degrees; frames of 1/60 s on the virtual clock
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Game::Managers::Services& services = Game::Managers::Services::Current();
        services.gdprInitialized = [] { return true; };
        services.gameConfig = [this] { return &gameConfig; };
        services.commonLevelConfig = [] { return std::make_shared<Data::Configs::CommonLevelConfig>(); };
        loop = std::make_unique<Engine::FrameLoop>();

        auto slowMotion = std::make_shared<Data::Configs::SlowMotionConfig>();
        slowMotion->duration = 1.0f;
        slowMotion->defaultSlowMotion = Engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
        {
            Engine::World::ConstructionScope scope;
            timeScale = Engine::GameObject::Create("TimeScaleManager")->AddComponent<Helpers::TimeScaleManager>();
            timeScale->SetSlowMotionConfig(slowMotion);
        }

        egoConfig.defaultFov = 60.0f;
        egoConfig.standingFov = 40.0f;
        egoConfig.smoothTimeFov = 0.5f;
        egoConfig.enemyTargetHeight = 1.5f;
        egoConfig.shouldUseUnscaledTime = true;
        lookConfig.lerpSpeed = 4.0f;
    }

    void TearDown() override {
        loop.reset();
        TestSupport::ResetGameState();
    }

    // The level root; its first frame has not run yet
    Game::Levels::LevelManager* PlaceLevel() {
        level = Engine::GameObject::Create("Level1")->AddComponent<Game::Levels::LevelManager>();
        return level;
    }

    Game::Levels::CameraTarget* AddTarget(glm::vec3 position, float maxRange = 0.0f) {
        Engine::GameObject* go = Engine::GameObject::Create("Enemy", level->GetGameObject()->GetTransform());
        go->GetTransform()->SetPosition(position);
        auto* target = go->AddComponent<Game::Levels::CameraTarget>();
        target->SetMaxRange(maxRange);
        return target;
    }

    // The camera as the player carries it, initialised with copies of the records as they
    // stand when this is called
    void AddPlayerCamera(glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
        Engine::World::ConstructionScope scope;
        Engine::GameObject* go = Engine::GameObject::Create("EgoCamera");
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        camera = go->AddComponent<Engine::Camera>();
        look = go->AddComponent<Game::Components::SmoothLookAt>();
        ego = go->AddComponent<Game::Components::EgoCamera>();
        look->Init(std::make_shared<Data::Configs::SmoothLookAtConfig>(lookConfig), egoConfig.shouldUseUnscaledTime);
        ego->Init(std::make_shared<Data::Configs::EgoCameraConfig>(egoConfig));
    }

    // Places the level and the camera and starts the run
    void StartRun() {
        if (!level) PlaceLevel();
        if (!ego) AddPlayerCamera();
        RunFrames(1);
        level->StartGameplay();
        ASSERT_TRUE(level->IsGameplay());
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) loop->RunFrame();
    }
    void RunFor(float seconds) { RunFrames(FramesFor(seconds)); }

    Data::Configs::GameConfig gameConfig;
    Data::Configs::EgoCameraConfig egoConfig;
    Data::Configs::SmoothLookAtConfig lookConfig;
    std::unique_ptr<Engine::FrameLoop> loop;
    Helpers::TimeScaleManager* timeScale = nullptr;
    Game::Levels::LevelManager* level = nullptr;
    Engine::Camera* camera = nullptr;
    Game::Components::SmoothLookAt* look = nullptr;
    Game::Components::EgoCamera* ego = nullptr;
};

}  // namespace CameraTests
