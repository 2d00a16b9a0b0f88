#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace Data::Configs {
struct GameConfig;
}  // namespace Data::Configs

namespace Engine {
class GameObject;
class Template;
class Transform;
template <class T>
struct AssetRef;
}  // namespace Engine

namespace Game::Pickups {

// Where health, pickups and drops find what lives outside their objects. Whatever is left empty
// is taken from the game manager, the audio manager and the time-scale manager
struct PickupServices {
    std::function<const Data::Configs::GameConfig*()> gameConfig;
    // The player's projectile target point; nothing while there is no player
    std::function<std::optional<glm::vec3>()> playerTarget;
    std::function<void(std::string_view soundId)> playSound;
    std::function<void(bool shouldUseTimer, float timerDuration)> startDefaultSlowMotion;
};

namespace PickupLinks {

void Configure(PickupServices services);
// Forgets the services
void ResetForTests();

const Data::Configs::GameConfig* GameConfig();
std::optional<glm::vec3> PlayerTarget();
void PlaySound(std::string_view soundId);
void StartDefaultSlowMotion(bool shouldUseTimer, float timerDuration);
// The current level manager's object, which owns what is created during a run; null without a level
Engine::Transform* LevelRoot();
// A copy of the template at `position` with the template's own rotation, under the level; null
// (logged) when the template cannot be loaded or placed
Engine::GameObject* SpawnAtLevel(const Engine::AssetRef<Engine::Template>& prefab, const glm::vec3& position);
Engine::GameObject* SpawnAtLevel(const Engine::Template& prefab, const glm::vec3& position);

}  // namespace PickupLinks

}  // namespace Game::Pickups
