#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/SwordConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/TrailRenderer.h"
#include "flow/levels/LevelManager.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "gameplay/sword/SwordServices.h"
#include "tests/support/EngineReset.h"

namespace SwordTests {

using Data::Configs::SwordConfig;
using Game::Players::Sword;

// A sword whose points follow their targets at once (linear follow, t = 1), with neither
// gliding nor idle behaviour, so each case switches on only what it looks at
inline SwordConfig DirectConfig() {
    SwordConfig c;
    c.nearPositionZ = 1.0f;
    c.farPositionZ = 4.0f;
    c.factorNear = 1.0f;
    c.factorFar = 2.0f;
    c.maxDistance2D = 400.0f;
    c.lerpSpeedNear = 1000.0f;
    c.lerpSpeedFar = 1000.0f;
    c.angleLerpSpeed = 1000.0f;
    c.smoothTime = 0.05f;
    c.angleSmoothTime = 0.05f;
    c.sensitivity = 1.0f;
    c.backToOriginLerpSpeed = 10.0f;
    c.shouldUseLerp = true;
    c.colliderEnabledOnStart = false;
    return c;
}

// The engine reset around each case, a 1/60 s virtual-clock frame loop, a 1080 x 1920 screen
// seen by a main camera at the origin looking along +Z, a level manager, game configuration
// and save data given to the sword through its services, and the sword on a player object:
//
//   Player / Sword (Sword) / Near, Far, Mesh (blade renderer), Trail (trail), Blade (handler) / Collider
class SwordTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        TestSupport::ResetEngineState();
        Engine::Input::ResetForTests();
        Engine::Physics::Reset();
        Game::Levels::LevelManager::ResetForTests();
        Game::Players::SwordLinks::ResetForTests();
        loop = std::make_unique<Engine::FrameLoop>();
        Engine::Physics::AttachToFrameLoop(*loop);

        gameConfig.m_weaponDataArray.resize(3);
        skins.Init();
        save = std::make_unique<Game::Managers::SaveDataManager>(gameConfig, skins);
        Game::Players::SwordServices services;
        services.windowManagerExists = [this] { return windowManagerExists; };
        services.gameConfig = [this] { return &gameConfig; };
        services.saveDataManager = [this] { return save.get(); };
        services.swordConfig = [this] { return std::make_shared<const SwordConfig>(config); };
        services.skinsDataConfig = [this] { return &skins; };
        Game::Players::SwordLinks::Configure(std::move(services));

        Game::Levels::LevelManagerServices levelServices;
        levelServices.gdprInitialized = [] { return true; };
        levelServices.gameConfig = [this] { return &gameConfig; };
        levelServices.saveDataManager = [this] { return save.get(); };
        levelServices.commonLevelConfig = [] { return nullptr; };
        Game::Levels::LevelManager::Configure(std::move(levelServices));

        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Engine::Camera>();
        level = Engine::GameObject::Create("Level")->AddComponent<Game::Levels::LevelManager>();
        // The level waits to start from its first frame on
        Frame();
    }

    void TearDown() override {
        TestSupport::ResetEngineState();
        Engine::Physics::Reset();
        Engine::Input::ResetForTests();
        Game::Levels::LevelManager::ResetForTests();
        Game::Players::SwordLinks::ResetForTests();
        loop.reset();
    }

    // Builds the sword with the current `config`; its first frame has not run yet
    Sword* MakeSword() {
        Engine::GameObject* player = Engine::GameObject::Create("Player");
        Engine::GameObject* root = Engine::GameObject::Create("Sword", player->GetTransform());
        root->GetTransform()->SetLocalPosition(restPosition);
        sword = root->AddComponent<Sword>();
        sword->near = Engine::GameObject::Create("Near", root->GetTransform())->GetTransform();
        sword->far = Engine::GameObject::Create("Far", root->GetTransform())->GetTransform();

        Engine::GameObject* mesh = Engine::GameObject::Create("Mesh", root->GetTransform());
        Engine::GameObject* model = Engine::GameObject::Create("Model", mesh->GetTransform());
        model->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::Meshes::Box(glm::vec3(0.1f, 0.05f, 1.0f)));
        blade = model->AddComponent<Engine::MeshRenderer>();
        sword->mesh = mesh->GetTransform();

        trail = Engine::GameObject::Create("Trail", root->GetTransform())->AddComponent<Engine::TrailRenderer>();

        Engine::GameObject* bladeBody = Engine::GameObject::Create("Blade", mesh->GetTransform());
        handler = bladeBody->AddComponent<Game::Players::SwordCollisionHandler>();
        sword->swordCollisionHandler = handler;
        collider = Engine::GameObject::Create("Collider", bladeBody->GetTransform())->AddComponent<Engine::BoxCollider>();
        sword->colliders = {collider};
        return sword;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop->RunFrame();
    }
    void Frame() { loop->RunFrame(); }

    void StartGameplay() { level->ChangeState(Game::Levels::LevelState::UserInput); }

    glm::vec2 Centre() const { return glm::vec2(Engine::Input::ScreenSize()) * 0.5f; }
    // Where a node sits on screen, from the centre, in pixels
    glm::vec2 OnScreen(const Engine::Transform* node) const {
        return glm::vec2(camera->WorldToScreenPoint(node->Position())) - Centre();
    }
    // The world point at that screen offset from the centre and camera depth
    glm::vec3 AtScreen(glm::vec2 fromCentre, float depth) const {
        return camera->ScreenToWorldPoint(glm::vec3(Centre() + fromCentre, depth));
    }
    bool BladeShown() const { return blade->Enabled(); }
    bool CollidersOn() const { return collider->GetGameObject()->ActiveSelf(); }
    static bool CollidersOn(const Sword* s) {
        for (const auto& shape : s->colliders)
            if (!shape || !shape->GetGameObject()->ActiveSelf()) return false;
        return !s->colliders.empty();
    }

    std::unique_ptr<Engine::FrameLoop> loop;
    Engine::InputInjector input;
    SwordConfig config = DirectConfig();
    Data::Configs::GameConfig gameConfig;
    Data::Configs::SkinsDataConfig skins;
    std::unique_ptr<Game::Managers::SaveDataManager> save;
    bool windowManagerExists = true;
    glm::vec3 restPosition{0.2f, -0.3f, 0.9f};

    Engine::Camera* camera = nullptr;
    Game::Levels::LevelManager* level = nullptr;
    Sword* sword = nullptr;
    Engine::MeshRenderer* blade = nullptr;
    Engine::TrailRenderer* trail = nullptr;
    Game::Players::SwordCollisionHandler* handler = nullptr;
    Engine::BoxCollider* collider = nullptr;
};

}  // namespace SwordTests
