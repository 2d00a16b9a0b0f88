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
#include "engine/audio/Haptics.h"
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
#include "flow/managers/Services.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/player/Player.h"
#include "gameplay/projectiles/Projectile.h"
#include "gameplay/projectiles/ProjectileTypes.h"
#include "tests/support/GameplayHarness.h"

namespace ProjectileTests {

using Game::Projectiles::Projectile;
using Game::Projectiles::ProjectileParam;
using Game::Projectiles::ProjectileType;

// The gameplay harness with a scratch asset folder holding the shipped physics layers and
// matrix and the shipped vibrations (cases add their own small templates), and a plain "Level"
// object that everything spawned goes under; frames of one 0.02 s physics step each
class ProjectileTest : public TestSupport::GameplayHarness {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        GameplayHarness::SetUp();
        Engine::Random::InitState(7);

        assets = dataFolder / "assets";
        std::filesystem::create_directories(assets / "config");
        for (const char* file : {"config/physics.json", "config/VibrationsConfig.json"})
            std::filesystem::copy_file(std::filesystem::path(SLASHWAY_PROJECT_ASSETS) / file, assets / file);
        Engine::Assets::SetRoot(assets.string());
        Engine::RegisterPhysicsComponents();
        ASSERT_TRUE(Engine::LoadPhysicsSettings());
        Data::Configs::RegisterConfigTypes();
        Engine::RegisterRenderComponents();
        Engine::RegisterAnimationTypes();
        Helpers::RegisterEffectComponents();
        Game::Projectiles::RegisterProjectileTypes();

        gameConfig.VibrationsConfig = {"config/VibrationsConfig"};
        levelObject = Engine::GameObject::Create("Level");
        Game::Managers::Services::Current().spawnParent = [this] {
            return levelObject ? levelObject->GetTransform() : nullptr;
        };
    }

    static int Layer(const char* name) { return Engine::Layers::NameToLayer(name); }

    // A 0.2 m box with a body (no gravity), a Projectile and a spinning child "Spin". Built
    // inactive and woken once its fields are set, as a placed template would be
    Projectile* MakeProjectile(const char* name, ProjectileType type, const glm::vec3& position, bool kinematic = false,
                               float speed = 5.0f, bool guided = false) {
        Engine::GameObject* object = Engine::GameObject::Create(name, levelObject->GetTransform());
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
        using Shape = TestSupport::PlayerParts::Shape;
        return PlacePlayer(position,
                           {.shape = withShape ? Shape::Box : Shape::None, .sword = false, .targetRoots = true});
    }

    // The shield's vibrations played so far
    static int Vibrations() { return Engine::Haptics::PlayedCount(Engine::HapticPreset::MediumImpact); }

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

    std::vector<Engine::GameObject*> ChildrenNamed(const std::string& name) const {
        std::vector<Engine::GameObject*> found;
        for (Engine::Transform* child : levelObject->GetTransform()->Children())
            if (child->GetGameObject()->Name() == name && !child->GetGameObject()->IsDestroying())
                found.push_back(child->GetGameObject());
        return found;
    }

    std::filesystem::path assets;
    Engine::GameObject* levelObject = nullptr;
};

}  // namespace ProjectileTests
