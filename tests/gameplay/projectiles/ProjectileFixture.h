#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/effects/BasicRotator.h"
#include "core/effects/EffectComponents.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderComponents.h"
#include "flow/levels/LevelManager.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/enemies/EnemyServices.h"
#include "gameplay/pickups/PickupServices.h"
#include "gameplay/player/Player.h"
#include "gameplay/projectiles/Projectile.h"
#include "gameplay/projectiles/ProjectileServices.h"
#include "gameplay/projectiles/ProjectileTypes.h"
#include "tests/support/EngineReset.h"

namespace ProjectileTests {

using Game::Projectiles::Projectile;
using Game::Projectiles::ProjectileParam;
using Game::Projectiles::ProjectileType;

// The engine reset around each case; a scratch asset folder holding the shipped physics layers
// and matrix (cases add their own small templates); frames of one 0.02 s physics step each;
// the projectile links pointed at a "Level" object, the case's configuration and a record of
// the sounds and vibrations
class ProjectileTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        TestSupport::ResetEngineState();
        Engine::Layers::Reset();
        Engine::Physics::Reset();
        Game::Levels::LevelManager::ResetForTests();
        Game::Players::Player::ResetForTests();
        Game::Enemies::EnemyLinks::ResetForTests();
        Game::Enemies::Enemy::ResetForTests();
        Game::Pickups::PickupLinks::ResetForTests();
        Game::Projectiles::ProjectileLinks::ResetForTests();
        Engine::Random::InitState(7);

        assets = TestSupport::FreshScratchFolder("slashway-projectiles-");
        std::filesystem::create_directories(assets / "config");
        std::filesystem::copy_file(std::filesystem::path(SLASHWAY_PROJECT_ASSETS) / "config/physics.json",
                                   assets / "config/physics.json");
        Engine::Assets::SetRoot(assets.string());
        Engine::RegisterPhysicsComponents();
        ASSERT_TRUE(Engine::LoadPhysicsSettings());
        Data::Configs::RegisterConfigTypes();
        Engine::RegisterRenderComponents();
        Engine::RegisterAnimationTypes();
        Helpers::RegisterEffectComponents();
        Game::Projectiles::RegisterProjectileTypes();

        Game::Projectiles::ProjectileServices services;
        services.player = [this] { return player; };
        services.gameConfig = [this] { return &config; };
        services.spawnParent = [this] { return level ? level->GetTransform() : nullptr; };
        services.playSound = [this](std::string_view id) { sounds.emplace_back(id); };
        services.playProtectorVibration = [this] { ++vibrations; };
        Game::Projectiles::ProjectileLinks::Configure(std::move(services));

        Game::Players::PlayerServices playerServices;
        playerServices.gameConfig = [this] { return &config; };
        playerServices.canStartGame = [] { return false; };
        playerServices.playSound = [](std::string_view) {};
        Game::Players::Player::Configure(std::move(playerServices));

        Game::Enemies::EnemyServices enemyServices;
        enemyServices.player = [this] { return player; };
        enemyServices.gameConfig = [this] { return &config; };
        enemyServices.isTutorialLevel = [] { return false; };
        enemyServices.playSound = [this](std::string_view id) { sounds.emplace_back(id); };
        Game::Enemies::EnemyLinks::Configure(std::move(enemyServices));

        Game::Pickups::PickupServices pickupServices;
        pickupServices.gameConfig = [this] { return &config; };
        pickupServices.playSound = [](std::string_view) {};
        Game::Pickups::PickupLinks::Configure(std::move(pickupServices));

        Engine::FrameLoopSettings settings;
        settings.frameTime = kStep;
        loop = std::make_unique<Engine::FrameLoop>(settings);
        Engine::Physics::AttachToFrameLoop(*loop);
        level = Engine::GameObject::Create("Level");
    }

    void TearDown() override {
        loop.reset();
        TestSupport::ResetEngineState();
        Engine::Physics::Reset();
        Engine::Layers::Reset();
        Game::Levels::LevelManager::ResetForTests();
        Game::Players::Player::ResetForTests();
        Game::Enemies::EnemyLinks::ResetForTests();
        Game::Enemies::Enemy::ResetForTests();
        Game::Pickups::PickupLinks::ResetForTests();
        Game::Projectiles::ProjectileLinks::ResetForTests();
        std::filesystem::remove_all(assets);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop->RunFrame();
    }

    static int Layer(const char* name) { return Engine::Layers::NameToLayer(name); }

    // A 0.2 m box with a body (no gravity), a Projectile and a spinning child "Spin". Built
    // inactive and woken once its fields are set, as a placed template would be
    Projectile* MakeProjectile(const char* name, ProjectileType type, const glm::vec3& position, bool kinematic = false,
                               float speed = 5.0f, bool guided = false) {
        Engine::GameObject* object = Engine::GameObject::Create(name, level->GetTransform());
        object->SetActive(false);
        object->GetTransform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(kinematic);
        object->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.2f));
        auto* projectile = object->AddComponent<Projectile>();
        projectile->m_type = type;
        projectile->m_speed = speed;
        projectile->m_guidedMissile = guided;
        Engine::GameObject* spin = Engine::GameObject::Create("Spin", object->GetTransform());
        spin->AddComponent<Helpers::BasicRotator>();
        object->SetActive(true);
        return projectile;
    }

    // The player standing at `position`, aimed at 1.35 m (projectiles) and 1.0 m (throws) up;
    // without a shape unless asked, so flights can be followed to their target point
    Game::Players::Player* MakePlayer(const glm::vec3& position, bool withShape = false) {
        Engine::GameObject* object = Engine::GameObject::Create("Player");
        object->SetLayer(Layer("Player"));
        object->GetTransform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        if (withShape) object->AddComponent<Engine::BoxCollider>()->SetSize({0.8f, 1.8f, 0.4f});
        player = object->AddComponent<Game::Players::Player>();
        Engine::GameObject* target = Engine::GameObject::Create("ProjectileTarget", object->GetTransform());
        target->GetTransform()->SetLocalPosition({0.0f, 1.35f, 0.0f});
        Engine::GameObject* throwTarget = Engine::GameObject::Create("ThrowTarget", object->GetTransform());
        throwTarget->GetTransform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        player->projectileTargetRoot = target->GetTransform();
        player->projectileThrowTargetRoot = throwTarget->GetTransform();
        return player;
    }

    // A solid shape on `layer`, as the physics reports it to the projectile
    Engine::Collision TouchBy(const char* layer, Engine::GameObject* parent = nullptr,
                              const glm::vec3& point = glm::vec3(0.0f)) {
        Engine::GameObject* object = Engine::GameObject::Create(layer, parent ? parent->GetTransform() : nullptr);
        object->SetLayer(Layer(layer));
        Engine::Collision collision;
        collision.collider = object->AddComponent<Engine::BoxCollider>();
        collision.gameObject = object;
        collision.contactCount = 1;
        collision.contacts[0].point = point;
        collision.contacts[0].normal = {0.0f, 0.0f, -1.0f};
        return collision;
    }

    // Writes a template or configuration under the scratch asset folder ("effects/Spark")
    void WriteAsset(const std::string& address, const std::string& json) {
        std::filesystem::path file = assets / (address + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
        Engine::Assets::SetRoot(assets.string());
    }

    // A template with nothing but a name, for effects whose placement is what a case looks at
    void WriteMarker(const std::string& address, const std::string& name) {
        WriteAsset(address, R"({"kind": "template", "root": {"name": ")" + name + R"("}})");
    }

    int CountSounds(const std::string& id) const { return int(std::count(sounds.begin(), sounds.end(), id)); }

    std::vector<Engine::GameObject*> ChildrenNamed(const std::string& name) const {
        std::vector<Engine::GameObject*> found;
        for (Engine::Transform* child : level->GetTransform()->Children())
            if (child->GetGameObject()->Name() == name && !child->GetGameObject()->IsDestroying())
                found.push_back(child->GetGameObject());
        return found;
    }

    std::filesystem::path assets;
    Data::Configs::GameConfig config;
    std::unique_ptr<Engine::FrameLoop> loop;
    Engine::GameObject* level = nullptr;
    Game::Players::Player* player = nullptr;
    std::vector<std::string> sounds;
    int vibrations = 0;
};

}  // namespace ProjectileTests
