/*
 * Builds the small world that enemy tests run in: assets, configuration, a level with a root for
 * enemies, a player and a record of deaths. SetUp registers component types and chooses the asset
 * folder before it places anything, because templates name their components by type. Derived
 * fixtures change the outcome by overriding the level name, the asset choice or PopulateLevel, and
 * tests add their enemies with MakeEnemy. CountUnderLevel and Count then help to check what was
 * spawned or recorded.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/config/CommonLevelConfig.h"
#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/SwordConfig.h"
#include "core/effects/EffectComponents.h"
#include "core/pool/PoolComponents.h"
#include "core/save/SaveDataManager.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderComponents.h"
#include "flow/cameras/CameraComponents.h"
#include "flow/levels/LevelManager.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/enemies/EnemyTypes.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/pickups/PickupTypes.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerTypes.h"
#include "gameplay/projectiles/ProjectileTypes.h"
#include "gameplay/slicing/Slicable.h"
#include "gameplay/slicing/SlicingTypes.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "tests/support/GameplayHarness.h"

namespace EnemyTests {

using Game::Enemies::Enemy;
using Game::Levels::LevelManager;
using Game::Levels::LevelState;
using Game::Players::Player;

// What an enemy made by MakeEnemy carries besides its Enemy
struct EnemyParts {
    // False leaves the body to the physics simulation, though MakeEnemy turns gravity off in both
    // cases.
    bool kinematic = true;
    bool slicable = true;
    bool health = false;
    // Adds a child named Body with a box of the capsule's height; without it the enemy has a
    // collider but nothing to render.
    bool mesh = false;
};

// A placed level (named `LevelName()`) with a player standing at the origin holding a sword,
// delays of 1 s before the results, and a scratch asset folder with a removal effect, a knife
// and a coin. Frames are one 0.02 s physics step each
class EnemyFixture : public TestSupport::GameplayHarness {
protected:
    virtual std::string LevelName() const { return "Level2"; }
    // Enemies that must be there when the level wakes
    virtual void PopulateLevel() {}
    // The shipped asset folder, with its physics layers and every type its templates name,
    // instead of the scratch folder
    virtual bool UseProjectAssets() const { return false; }

    void SetUp() override {
        GameplayHarness::SetUp();
        // Remembered before WriteScratchAssets points the asset root elsewhere, since that method
        // still copies a file from here.
        projectAssets = Engine::Assets::Root();
        Engine::RegisterPhysicsComponents();
        Engine::RegisterAnimationTypes();
        Game::Projectiles::RegisterProjectileTypes();
        Game::Pickups::RegisterPickupTypes();
        if (UseProjectAssets()) RegisterShippedTypes();
        else WriteScratchAssets();

        gameConfig.m_playerMaxHealth = 3;
        gameConfig.m_droppedObjectsToSpawnOnEnemyDeath = {{"pickups/TestCoin"}};
        levelDelays = std::make_shared<Data::Configs::CommonLevelConfig>();
        levelDelays->winDelayInBossLevels = 1.0f;
        levelDelays->winDelayInDefaultLevels = 1.0f;
        levelDelays->loseDelayInLevels = 1.0f;

        PlaceLevel(LevelName());
        // Must exist before PopulateLevel runs, because MakeEnemy parents each enemy to it.
        enemies = Engine::GameObject::Create("Enemies", level->GetTransform())->GetTransform();
        PlacePlayer();
        // Subscribed before PopulateLevel, so even a death in the first frame is recorded.
        deaths = Enemy::SubscribeEnemyDied([this](Enemy& enemy) { died.push_back(&enemy); });
        PopulateLevel();
        Frames(1);
    }

    // Completes the physics, animation, projectile and pickup types that SetUp has already
    // registered. The scratch templates need only those.
    void RegisterShippedTypes() {
        Engine::LoadPhysicsSettings();
        Engine::RegisterRenderComponents();
        Data::Configs::RegisterConfigTypes();
        Helpers::RegisterPoolComponents();
        Helpers::RegisterEffectComponents();
        Game::Components::RegisterCameraComponents();
        Game::Players::RegisterPlayerTypes();
        Game::Slicing::RegisterSlicingTypes();
        Game::Enemies::RegisterEnemyTypes();
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        std::filesystem::path path = dataFolder / "assets" / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the text is written out and the file closed by the end of
        // this statement, ready to be loaded.
        std::ofstream(path) << text;
    }

    // The templates are referred to by path without the .json ending: the effect in MakeEnemy, the
    // coin in SetUp's game configuration and the knife in the shooter tests. Renaming one means
    // changing its users too.
    void WriteScratchAssets() {
        WriteFile("effects/TestPoof.json", R"({"kind": "template", "root": {"name": "TestPoof"}})");
        // The knife is kinematic and without gravity, so it keeps the straight line that the
        // aiming tests compare with.
        WriteFile("projectiles/TestKnife.json", R"({"kind": "template", "root": {"name": "TestKnife", "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
            {"type": "SphereCollider", "fields": {"radius": 0.1}},
            {"type": "Projectile", "fields": {"m_speed": 5}}]}})");
        WriteFile("pickups/TestCoin.json", R"({"kind": "template", "root": {"name": "TestCoin", "components": [
            {"type": "Rigidbody", "fields": {"useGravity": false}},
            {"type": "SphereCollider", "fields": {"radius": 0.1}},
            {"type": "DroppedObject"}]}})");
        // copy_file does not create folders, so the target folder has to be there first. It throws
        // if the source is missing, which ends SetUp with a failure.
        std::filesystem::create_directories(dataFolder / "assets" / "anim");
        std::filesystem::copy_file(std::filesystem::path(projectAssets) / "anim" / "EnemyAnimator.json",
                                   dataFolder / "assets" / "anim" / "EnemyAnimator.json");
        // From here on assets come from the scratch folder alone, so a shipped asset that a test
        // needs must be copied in like the animator above.
        Engine::Assets::SetRoot((dataFolder / "assets").string());
    }

    // `addParts` adds the enemy's other components before the Enemy, which finds them when it wakes
    Enemy* MakeEnemy(const std::string& name, const glm::vec3& position, EnemyParts parts = {},
                     const std::function<void(Engine::GameObject&)>& addParts = {}) {
        Engine::GameObject* object = Engine::GameObject::Create(name, enemies);
        object->SetLayer(Engine::Layers::NameToLayer("Enemy"));
        object->GetTransform()->SetPosition(position);
        Engine::Rigidbody* body = object->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(parts.kinematic);
        body->SetUseGravity(false);
        auto* capsule = object->AddComponent<Engine::CapsuleCollider>();
        // With a height of 1.8 m and its centre at 0.9 m the capsule spans 0 to 1.8 m, so the
        // object's position is the point between its feet.
        capsule->SetCenter({0.0f, 0.9f, 0.0f});
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        // As the templates have it: a walker glides over the ground instead of sticking to it
        Engine::PhysicsMaterial glide;
        glide.friction = 0.0f;
        // The minimum rule lets the zero win against whatever the ground has: 0 against 0.6 gives
        // 0, where an average would give 0.3.
        glide.frictionCombine = Engine::PhysicsMaterialCombine::Minimum;
        capsule->SetMaterial(glide);
        if (parts.mesh) {
            Engine::GameObject* model = Engine::GameObject::Create("Body", object->GetTransform());
            model->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::Meshes::Box({0.6f, 1.8f, 0.4f}));
            model->GetTransform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
            model->AddComponent<Engine::MeshRenderer>();
        }
        if (parts.slicable) object->AddComponent<Game::Slicing::Slicable>();
        if (parts.health) object->AddComponent<Game::Pickups::HealthComponent>();
        // An empty std::function tests false; calling it would throw.
        if (addParts) addParts(*object);
        Enemy* enemy = object->AddComponent<Enemy>();
        enemy->m_onRemovePrefabToSpawn = {"effects/TestPoof"};
        return enemy;
    }

    // Objects directly under the level root named `name` (copies are named "<template>(Clone)")
    int CountUnderLevel(const std::string& name) const {
        int count = 0;
        // Looks at direct children only. An object marked for destruction can still hang in the
        // hierarchy until the frame is over, so it is left out of the count.
        for (Engine::Transform* child : level->GetTransform()->Children())
            if (child->GetGameObject()->Name() == name && !child->GetGameObject()->IsDestroying()) ++count;
        return count;
    }
    int Count(const std::vector<std::string>& list, const std::string& value) const {
        return int(std::count(list.begin(), list.end(), value));
    }

    std::string projectAssets;
    // Not owned: the level's hierarchy holds this object.
    Engine::Transform* enemies = nullptr;
    // In order of death. The pointers may outlive their enemies, so compare or count them, but do
    // not follow one after its enemy has been removed.
    std::vector<Enemy*> died;
    // What SubscribeEnemyDied returned, not a number of deaths; that is died.size().
    int deaths = 0;
};

}  // namespace EnemyTests
