#include "tests/support/GameplayHarness.h"

#include <algorithm>
#include <utility>

#include "core/EventManager.h"
#include "core/config/SwordConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/spline/Spline.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "gameplay/player/Player.h"
#include "gameplay/sword/Sword.h"
#include "gameplay/sword/SwordCollisionHandler.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace TestSupport {

void GameplayHarness::SetUp() {
    ResetGameState();
    // A case may tear down and set up again between its sub-cases
    level = nullptr;
    player = nullptr;
    handler = nullptr;
    sounds.clear();
    for (auto [index, name] : {std::pair{8, "Player"},
                               {9, "Enemy"},
                               {10, "EnemySword"},
                               {11, "Sword"},
                               {12, "Protector"},
                               {13, "Projectile_Player"},
                               {14, "Projectile_Enemy"},
                               {15, "Projectile_Reflected"},
                               {16, "SlicedPart"}})
        Engine::Layers::SetName(index, name);
    dataFolder = FreshScratchFolder("slashway-gameplay-");
    Engine::Application::SetPersistentDataPath(dataFolder.string());

    gameConfig.m_weaponDataArray.resize(3);
    skins.Init();
    save = std::make_unique<Game::Managers::SaveDataManager>(gameConfig, skins);
    save->Create();

    Game::Managers::Services& services = Game::Managers::Services::Current();
    services.gameConfig = [this] { return &gameConfig; };
    services.saveDataManager = [this] { return save.get(); };
    services.player = [this]() -> Game::Players::IPlayer* { return player; };
    services.windowManagerExists = [this] { return windowManagerExists; };
    services.gdprInitialized = [] { return true; };
    services.canStartGame = [] { return false; };
    services.isTutorialLevel = [this] { return tutorial; };
    services.currentLevelIndex = [this] { return levelIndex; };
    services.playSound = [this](std::string_view id) { sounds.emplace_back(id); };
    services.swordConfig = [] { return std::make_shared<const Data::Configs::SwordConfig>(); };
    services.commonLevelConfig = [this] { return levelDelays; };

    Engine::FrameLoopSettings settings;
    settings.frameTime = m_frameTime;
    loop = std::make_unique<Engine::FrameLoop>(settings);
    Engine::Physics::AttachToFrameLoop(*loop);
}

void GameplayHarness::TearDown() {
    loop.reset();
    ResetGameState();
    std::filesystem::remove_all(dataFolder);
}

Game::Levels::LevelManager* GameplayHarness::PlaceLevel(const std::string& name, float pathLength) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    level = root->AddComponent<Game::Levels::LevelManager>();
    if (pathLength > 0.0f) {
        auto* path = Engine::GameObject::Create("Path", root->GetTransform())->AddComponent<Engine::Spline>();
        path->SetNodes({{.position = {0, 0, 0}}, {.position = {0, 0, pathLength}}});
        level->spline = path;
    }
    return level;
}

Game::Players::Player* GameplayHarness::PlacePlayer(const glm::vec3& position, PlayerParts parts) {
    Engine::GameObject* object = Engine::GameObject::Create("Player");
    object->SetLayer(Engine::Layers::NameToLayer("Player"));
    object->GetTransform()->SetPosition(position);
    auto* body = object->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    if (parts.shape == PlayerParts::Shape::Capsule) object->AddComponent<Engine::CapsuleCollider>();
    if (parts.shape == PlayerParts::Shape::Box)
        object->AddComponent<Engine::BoxCollider>()->SetSize({0.8f, 1.8f, 0.4f});

    Game::Players::Sword* sword = nullptr;
    if (parts.sword) {
        Engine::GameObject* blade = Engine::GameObject::Create("Sword", object->GetTransform());
        blade->SetLayer(Engine::Layers::NameToLayer("Sword"));
        handler = blade->AddComponent<Game::Players::SwordCollisionHandler>();
        sword = blade->AddComponent<Game::Players::Sword>();
        sword->swordCollisionHandler = handler;
        sword->SetEnabled(false);
    }
    player = object->AddComponent<Game::Players::Player>();
    if (sword) player->sword = sword;
    if (parts.targetRoots) {
        Engine::GameObject* target = Engine::GameObject::Create("ProjectileTarget", object->GetTransform());
        target->GetTransform()->SetLocalPosition({0.0f, 1.35f, 0.0f});
        Engine::GameObject* throwTarget = Engine::GameObject::Create("ThrowTarget", object->GetTransform());
        throwTarget->GetTransform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        player->projectileTargetRoot = target->GetTransform();
        player->projectileThrowTargetRoot = throwTarget->GetTransform();
    }
    return player;
}

void GameplayHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        loop->RunFrame();
        Helpers::EventManager::Process(1.0f);
    }
}

void GameplayHarness::Seconds(float seconds) { Frames(int(seconds / m_frameTime + 0.5f)); }

int GameplayHarness::CountSounds(const std::string& id) const {
    return int(std::count(sounds.begin(), sounds.end(), id));
}

}  // namespace TestSupport
