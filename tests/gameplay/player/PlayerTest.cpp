#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/config/CommonLevelConfig.h"
#include "core/config/ConfigTypes.h"
#include "core/config/GameConfig.h"
#include "core/config/PlayerConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/SwordConfig.h"
#include "core/save/SaveDataManager.h"
#include "core/timescale/TimeScaleComponents.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderComponents.h"
#include "engine/spline/Spline.h"
#include "flow/cameras/CameraComponents.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/ActorInterfaces.h"
#include "gameplay/player/LevelTriggers.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerTypes.h"
#include "gameplay/player/SplineMovement.h"
#include "gameplay/projectiles/Projectile.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordComponents.h"
#include "progression/skins/SkinMeshes.h"
#include "tests/support/GameplayHarness.h"

namespace {

using Game::Levels::LevelManager;
using Game::Levels::LevelState;
using Game::Players::Player;

class FakeEnemy : public Engine::Behaviour, public Game::Actors::IEnemyState, public Game::Actors::ISlicable {
public:
    bool IsRemoved() const override { return removed; }
    bool removed = false;
};

class FakeProjectile : public Engine::Behaviour, public Game::Actors::IProjectile {
public:
    void Create(const Game::Projectiles::ProjectileParam&, bool) override {}
    void DestroySuccess() override { ++hits; }
    bool HasHit() const override { return hits > 0; }
    int hits = 0;
};

// A placed level with a 40 m straight path, a player on it and a save record; frames are one
// fixed step of 0.02 s each, with physics
class PlayerTest : public TestSupport::GameplayHarness {
protected:
    void SetUp() override {
        GameplayHarness::SetUp();
        gameConfig.m_playerMaxHealth = 2;
        gameConfig.levelToStartPlayerTakeDamage = 1;
        gameConfig.m_weaponDataArray[0].swordEnabled = true;
        save->Data().m_levelCount = 1;
        levelDelays = std::make_shared<Data::Configs::CommonLevelConfig>();
        levelDelays->winDelayInDefaultLevels = 1.0f;
        levelDelays->loseDelayInLevels = 1.0f;
        levelIndex = 0;
        Game::Managers::Services::Current().canStartGame = [this] { return canStart; };

        PlaceLevel("Level1", 40.0f);
        path = level->spline.Get();

        // The path movement comes first on the object, as in the player template
        Engine::GameObject* playerObject = Engine::GameObject::Create("Player");
        playerObject->SetLayer(Engine::Layers::NameToLayer("Player"));
        movement = playerObject->AddComponent<Game::Players::SplineMovement>();
        Engine::Rigidbody* body = playerObject->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        playerObject->AddComponent<Engine::CapsuleCollider>();
        player = playerObject->AddComponent<Player>();
        player->SerializeFields();
        auto movementConfig = std::make_shared<Data::Configs::SplineMovementConfig>();
        movementConfig->defaultSpeed = 10.0f;
        movementConfig->shouldStopAtEnd = true;
        movementConfig->updateMode = Data::Enums::UpdateMode::PhysicsStep;
        movement->Init(path, movementConfig);
        player->SetGameplayEnabled(false);
        Frames(1);
    }

    // A shape on `layer` touching the player, as the physics reports it
    Engine::Collision TouchBy(const char* layer, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(layer, parent ? parent->GetTransform() : nullptr);
        object->SetLayer(Engine::Layers::NameToLayer(layer));
        Engine::Collision collision;
        collision.collider = object->AddComponent<Engine::BoxCollider>();
        collision.gameObject = object;
        return collision;
    }

    Engine::Spline* path = nullptr;
    Game::Players::SplineMovement* movement = nullptr;
    bool canStart = true;
};

TEST_F(PlayerTest, TheRunGoesFromStandingStillToTheEndOfThePathAndWins) {
    EXPECT_EQ(player->Health(), 2);
    EXPECT_EQ(level->State(), LevelState::WaitingToStart);
    EXPECT_FALSE(movement->Enabled());
    Frames(20);
    EXPECT_NEAR(movement->CurrentDistance(), 0.0f, 1e-4f);

    level->StartGameplay();
    EXPECT_TRUE(movement->Enabled());
    EXPECT_FLOAT_EQ(movement->Speed(), 10.0f);
    Frames(100);  // 2 s at 10 m/s
    EXPECT_NEAR(movement->CurrentDistance(), 20.0f, 0.25f);
    EXPECT_NEAR(player->GetTransform()->Position().z, 20.0f, 0.5f);
    Frames(110);
    EXPECT_TRUE(player->HasReachedEnd());
    EXPECT_EQ(level->State(), LevelState::Win);
}

TEST_F(PlayerTest, HitsBeforeTheDamageLevelOnlyPlayTheSound) {
    save->Data().m_levelCount = 0;
    player->TakeDamage();
    player->TakeDamage();
    EXPECT_EQ(player->Health(), 2);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(sounds, (std::vector<std::string>{"player_get_hit", "player_get_hit"}));
}

// The view a death leaves: the camera drops and tips a little, then holds still, upright
// enough to read (it used to fall on its side, 70 degrees, and bounce there)
TEST_F(PlayerTest, ADeathSettlesTheCameraInAStableReadablePose) {
    Data::Configs::RegisterConfigTypes();
    Engine::GameObject* rig = Engine::GameObject::Create("CameraRoot", player->GetTransform());
    rig->GetTransform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera", rig->GetTransform());
    player->cameraRoot = rig->GetTransform();
    auto playerConfig = std::make_shared<Data::Configs::PlayerConfig>();
    playerConfig->deathAnimationConfig = {"config/DeathAnimationConfig"};
    player->Init(path, playerConfig);
    level->StartGameplay();
    player->TakeDamage();
    player->TakeDamage();
    ASSERT_FALSE(player->IsAlive());

    auto roll = [&] {
        glm::vec3 right = eye->GetTransform()->Rotation() * glm::vec3(1, 0, 0);
        return glm::degrees(std::asin(std::clamp(right.y, -1.0f, 1.0f)));
    };
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {  // 1.2 s
        Frames(1);
        largest = std::max(largest, std::abs(roll()));
    }
    const float settled = roll();
    const float height = eye->GetTransform()->Position().y - player->GetTransform()->Position().y;
    Seconds(2.0f);
    EXPECT_LE(largest, 15.0f);
    EXPECT_GT(std::abs(settled), 5.0f);  // the fall still shows
    EXPECT_NEAR(roll(), settled, 0.01f);
    EXPECT_GT(height, 0.8f);  // still above the road, not lying on it
    EXPECT_NEAR(eye->GetTransform()->Position().y - player->GetTransform()->Position().y, height, 1e-4f);
}

struct DeathCase {
    const char* name;
    LevelState before;
    LevelState after;
};

class PlayerDeathTest : public PlayerTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(PlayerDeathTest, TheLastHitKillsAndLosesTheLevelUnlessItIsWon) {
    level->StartGameplay();
    if (GetParam().before == LevelState::Win) level->ChangeState(LevelState::Win);
    sounds.clear();
    player->TakeDamage();
    EXPECT_TRUE(player->IsAlive());
    player->TakeDamage();
    EXPECT_FALSE(player->IsAlive());
    std::vector<std::string> expected{"player_get_hit", "player_get_hit", "player_death"};
    // A lost level plays its own sound
    if (GetParam().after == LevelState::Lost) expected.push_back("lost");
    EXPECT_EQ(sounds, expected);
    EXPECT_EQ(level->State(), GetParam().after);
    EXPECT_FLOAT_EQ(movement->Speed(), 0.0f);
    EXPECT_TRUE(player->rigidBody->IsKinematic());
    EXPECT_FALSE(player->capsuleCollider->Enabled());

    player->TakeDamage();  // nothing left to take
    EXPECT_EQ(sounds.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerDeathTest,
                         ::testing::Values(DeathCase{"DuringTheRun", LevelState::UserInput, LevelState::Lost},
                                           DeathCase{"AfterTheWin", LevelState::Win, LevelState::Win}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, SpeedChangesAndSpeedTriggersAreIgnoredOnceDead) {
    Engine::GameObject* triggerObject = Engine::GameObject::Create("Boost");
    auto* trigger = triggerObject->AddComponent<Game::Players::PlayerSpeedTrigger>();
    trigger->m_speed = 20.0f;
    trigger->m_keepSpeedOnExit = false;
    Engine::Collider& shape = *player->capsuleCollider.Get();
    level->StartGameplay();

    trigger->OnTriggerEnter(shape);
    EXPECT_FLOAT_EQ(movement->Speed(), 20.0f);
    trigger->OnTriggerExit(shape);
    EXPECT_FLOAT_EQ(movement->Speed(), 10.0f);

    player->Die();
    player->SetSpeed(5.0f);
    player->SetToDefaultSpeedOrGreater();
    trigger->OnTriggerEnter(shape);
    EXPECT_FLOAT_EQ(movement->Speed(), 0.0f);
}

TEST_F(PlayerTest, TriggersOnThePathActAsThePlayerRunsThrough) {
    // A kept boost at 10-12 m, a zone without slow motion at 20-24 m, a gate opened at 30 m;
    // and a zone at 26-40 m of no level, or of another one
    auto volume = [](const char* name, float z, float depth, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
        object->GetTransform()->SetPosition({0.0f, 0.0f, z});
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize({4.0f, 4.0f, depth});
        box->SetIsTrigger(true);
        return object;
    };
    volume("Boost", 11.0f, 2.0f)->AddComponent<Game::Players::PlayerSpeedTrigger>()->m_speed = 15.0f;
    auto* zone = volume("Zone", 22.0f, 4.0f, level->GetGameObject())->AddComponent<Game::Players::NoSlowMotionZone>();
    auto* elsewhere = volume("Elsewhere", 33.0f, 14.0f)->AddComponent<Game::Players::NoSlowMotionZone>();
    Engine::GameObject* gate = Engine::GameObject::Create("Gate");
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    gate->SetActive(false);
    auto* opener = volume("Opener", 30.0f, 1.0f)->AddComponent<Game::Players::ActivateObjectTrigger>();
    opener->m_objectsToEnable = {gate};
    opener->m_objectsToDisable = {wall};

    level->StartGameplay();
    Frames(60);  // 12 m
    EXPECT_FLOAT_EQ(movement->Speed(), 15.0f);
    EXPECT_FALSE(player->IsInNoSlowMotionZone());
    while (movement->CurrentDistance() < 22.0f) Frames(1);
    EXPECT_EQ(zone->GetPlayer(), player);
    EXPECT_TRUE(player->IsInNoSlowMotionZone());
    EXPECT_TRUE(level->IsPlayerInNoSlowMotionZone());
    while (movement->CurrentDistance() < 31.0f) Frames(1);
    EXPECT_EQ(zone->GetPlayer(), nullptr);
    EXPECT_EQ(elsewhere->GetPlayer(), player);
    EXPECT_FALSE(level->IsPlayerInNoSlowMotionZone());
    EXPECT_FLOAT_EQ(movement->Speed(), 15.0f);  // the boost keeps its speed on exit
    EXPECT_TRUE(gate->ActiveSelf());
    EXPECT_FALSE(wall->ActiveSelf());
}

TEST_F(PlayerTest, ContactsHurtByTheLayerOfWhatIsTouched) {
    level->StartGameplay();
    Engine::GameObject* enemy = Engine::GameObject::Create("Enemy");
    auto* enemyState = enemy->AddComponent<FakeEnemy>();

    player->OnCollisionEnter(TouchBy("EnemySword", enemy));
    EXPECT_EQ(player->Health(), 1);  // a live enemy's sword

    enemyState->removed = true;
    player->OnCollisionEnter(TouchBy("EnemySword", enemy));
    EXPECT_EQ(player->Health(), 1);  // a removed enemy's sword is harmless...
    Engine::Collision deadly = TouchBy("EnemySword", enemy);
    deadly.gameObject->AddComponent<Game::Players::PlayerDeathCollider>();
    player->OnCollisionEnter(deadly);
    EXPECT_EQ(player->Health(), 0);  // ...unless it always hurts
    EXPECT_FALSE(player->IsAlive());
}

// Sent back by the blade to a thrower already gone, it destroys itself but stays the enemy's:
// reaching the player before it goes still hurts, once
TEST_F(PlayerTest, AProjectileWithNobodyToGoBackToStillHurts) {
    Engine::GameObject* thrower = Engine::GameObject::Create("Thrower");
    Engine::GameObject* knife = Engine::GameObject::Create("Knife");
    auto* projectile = knife->AddComponent<Game::Projectiles::Projectile>();
    projectile->m_type = Game::Projectiles::ProjectileType::ReflectBackToAttacker;
    projectile->Create({{0, 0, -1}, false, thrower}, false);
    Engine::Object::Destroy(thrower);
    projectile->ReflectBackToOwner(10.0f);
    ASSERT_TRUE(projectile->IsDestroyed());
    EXPECT_FALSE(projectile->HasHit());
    EXPECT_EQ(knife->Layer(), Engine::Layers::NameToLayer("Projectile_Enemy"));

    player->OnCollisionEnter(TouchBy("Projectile_Enemy", knife));
    EXPECT_EQ(player->Health(), 1);
    EXPECT_TRUE(projectile->HasHit());
    player->OnCollisionEnter(TouchBy("Projectile_Enemy", knife));
    EXPECT_EQ(player->Health(), 1);
}

TEST_F(PlayerTest, AnEnemyProjectileIsToldItHitAndHurts) {
    Engine::GameObject* knife = Engine::GameObject::Create("Knife");
    auto* projectile = knife->AddComponent<FakeProjectile>();
    player->OnCollisionEnter(TouchBy("Projectile_Enemy", knife));
    EXPECT_EQ(projectile->hits, 1);
    EXPECT_EQ(player->Health(), 1);
    // Still there for its effects, it touches again: one knife, one life
    player->OnCollisionEnter(TouchBy("Projectile_Enemy", knife));
    EXPECT_EQ(projectile->hits, 1);
    EXPECT_EQ(player->Health(), 1);
    player->OnCollisionEnter(TouchBy("Enemy"));
    EXPECT_EQ(player->Health(), 0);
    player->OnCollisionEnter(TouchBy("Default"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"player_get_hit", "player_get_hit", "player_death", "lost"}));
}

// Layer numbers are looked up on every touch, so a case that numbers its layers otherwise than
// the cases before it is not judged by their numbers
TEST_F(PlayerTest, AHitFollowsTheLayerNumbersOfTheCurrentNames) {
    player->OnCollisionEnter(TouchBy("Enemy"));
    EXPECT_EQ(player->Health(), 1);
    Engine::Layers::SetName(9, "Retired");
    Engine::Layers::SetName(20, "Enemy");
    player->OnCollisionEnter(TouchBy("Enemy"));
    EXPECT_EQ(player->Health(), 0);
}

// The shipped player template on a straight path, the swipe of the lobby starting its run:
// each weapon of the roulette is started the same way, whatever it does with the sword
class ShippedPlayerTest : public TestSupport::GameplayHarness {
protected:
    void SetUp() override {
        GameplayHarness::SetUp();
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Engine::RegisterPhysicsComponents();
        ASSERT_TRUE(Engine::LoadPhysicsSettings());
        Data::Configs::RegisterConfigTypes();
        Engine::RegisterRenderComponents();
        Engine::RegisterAnimationTypes();
        Helpers::RegisterTimeScaleComponents();
        Game::Components::RegisterCameraComponents();
        Game::Players::RegisterPlayerTypes();
        Game::Players::RegisterSwordTypes();
        Game::Skins::RegisterSkinMeshes();
        Engine::Input::SetScreenSize(540, 960);
        // As shipped: only the sword has its blade switched on by its data
        gameConfig.m_weaponDataArray[0].swordEnabled = true;
        windowManagerExists = true;
        Engine::DataReport report;
        std::shared_ptr<const Data::Configs::SwordConfig> swordConfig =
            Engine::Assets::LoadConfig<Data::Configs::SwordConfig>("config/SwordConfig", report);
        ASSERT_TRUE(swordConfig) << report.ToString();
        auto& services = Game::Managers::Services::Current();
        services.swordConfig = [swordConfig] { return swordConfig; };
        services.canStartGame = [this] { return level && level->State() == LevelState::WaitingToStart; };
    }

    // A fresh level, whose first frame puts the saved weapon back to the sword, then `weapon`
    // equipped the way the roulette does it, and the shipped player on the level's path
    Player* PlaceLevelAndPlayer(Data::Enums::WeaponType weapon) {
        PlaceLevel("Level1", 40.0f);
        Frames(1);
        save->Data().m_equippedWeaponType = weapon;
        return PlaceShippedPlayer();
    }

    Player* PlaceShippedPlayer() {
        Engine::DataReport report;
        auto tpl = Engine::Assets::LoadTemplate("templates/Player", report);
        EXPECT_TRUE(tpl) << report.ToString();
        Engine::GameObject* placed = tpl ? tpl->Instantiate(nullptr, &report) : nullptr;
        EXPECT_TRUE(placed && report.Ok()) << report.ToString();
        player = placed ? placed->GetComponent<Player>() : nullptr;
        if (player) player->Init(level->spline.Get(), std::make_shared<Data::Configs::PlayerConfig>());
        return player;
    }

    Engine::InputInjector pointer;
};

TEST_F(ShippedPlayerTest, ASwipeInTheLobbyStartsTheRunWithEveryWeapon) {
    using Data::Enums::WeaponType;
    for (WeaponType weapon : {WeaponType::Sword, WeaponType::ThrowingKnife, WeaponType::Laser}) {
        SCOPED_TRACE(int(weapon));
        ASSERT_TRUE(PlaceLevelAndPlayer(weapon));
        Frames(3);
        ASSERT_EQ(level->State(), LevelState::WaitingToStart) << "nothing started it yet";
        glm::vec2 at(270.0f, 480.0f);
        pointer.Press(at);
        for (int i = 0; i < 5 && level->State() == LevelState::WaitingToStart; ++i) {
            Frames(1);
            at.x += 30.0f;
            pointer.MoveTo(at);
        }
        EXPECT_EQ(level->State(), LevelState::UserInput);
        pointer.Release();
        Frames(1);
        // The laser cuts with the blade, only its model hidden; the knife is thrown instead
        Game::Players::Sword* blade = player->sword.Get();
        ASSERT_TRUE(blade);
        EXPECT_EQ(blade->GetGameObject()->ActiveInHierarchy(), weapon != WeaponType::ThrowingKnife);
        Engine::GameObject* model = player->swordRoot.Get();
        ASSERT_TRUE(model);
        EXPECT_EQ(model->ActiveInHierarchy(), weapon == WeaponType::Sword);

        Engine::Object::Destroy(player->GetGameObject());
        player = nullptr;
        Engine::Object::Destroy(level->GetGameObject());
        Frames(1);
    }
}

}  // namespace
