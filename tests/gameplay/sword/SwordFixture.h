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
#include "flow/managers/Services.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "tests/support/GameplayHarness.h"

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

// The gameplay harness on a 1/60 s frame loop, a 1080 x 1920 screen seen by a main camera at
// the origin looking along +Z, a placed level, and the sword's configuration and skin list
// given through the services; the sword sits on a player object:
//
//   Player / Sword (Sword) / Near, Far, Mesh (blade renderer), Trail (trail), Blade (handler) / Collider
class SwordTest : public TestSupport::GameplayHarness {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SwordTest() : GameplayHarness(kFrame) {}

    void SetUp() override {
        GameplayHarness::SetUp();
        windowManagerExists = true;
        Game::Managers::Services& services = Game::Managers::Services::Current();
        services.swordConfig = [this] { return std::make_shared<const SwordConfig>(config); };
        services.skinsDataConfig = [this] { return &skins; };

        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Engine::Camera>();
        PlaceLevel("Level");
        // The level waits to start from its first frame on
        Frame();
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
        collider =
            Engine::GameObject::Create("Collider", bladeBody->GetTransform())->AddComponent<Engine::BoxCollider>();
        sword->colliders = {collider};
        return sword;
    }

    void Frame() { Frames(1); }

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

    Engine::InputInjector input;
    SwordConfig config = DirectConfig();
    glm::vec3 restPosition{0.2f, -0.3f, 0.9f};

    Engine::Camera* camera = nullptr;
    Sword* sword = nullptr;
    Engine::MeshRenderer* blade = nullptr;
    Engine::TrailRenderer* trail = nullptr;
    Engine::BoxCollider* collider = nullptr;
};

}  // namespace SwordTests
