#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "core/config/VibrationType.h"
#include "engine/assets/Fields.h"

namespace Engine {
class GameObject;
class Template;
class Transform;
}  // namespace Engine

namespace Data::Configs {
struct GameConfig;
}  // namespace Data::Configs

namespace Game::Players {
class Player;
}  // namespace Game::Players

namespace Game::Projectiles {

// Where projectiles, spawners and shields find what lives outside their object. Whatever is
// left empty is taken from the game manager, the level manager and the audio manager
struct ProjectileServices {
    std::function<Players::Player*()> player;
    std::function<const Data::Configs::GameConfig*()> gameConfig;
    // Parent of everything spawned at run time (the level manager's object by default)
    std::function<Engine::Transform*()> spawnParent;
    std::function<void(std::string_view soundId)> playSound;
    // The shield's vibration; by default the vibration configuration's collisionWithProtector
    // through the vibration service
    std::function<void()> playProtectorVibration;
};

namespace ProjectileLinks {

void Configure(ProjectileServices services);
// Forgets the services
void ResetForTests();

// The placed player, or null
Players::Player* Player();
const Data::Configs::GameConfig* GameConfig();
// Null when no level is placed: spawned objects then sit at the scene root
Engine::Transform* SpawnParent();
void PlaySound(std::string_view soundId);
void PlayProtectorVibration();

// Places a copy of the template at `position` under SpawnParent: with no rotation, or with the
// rotation its root is authored with. Null (nothing placed) for an unset reference or a
// template that cannot be loaded
Engine::GameObject* Spawn(const Engine::AssetRef<Engine::Template>& prefab, const glm::vec3& position,
                          bool keepTemplateRotation);

}  // namespace ProjectileLinks

}  // namespace Game::Projectiles
