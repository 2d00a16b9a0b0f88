#pragma once

#include <functional>
#include <string_view>

namespace Data::Configs {
struct GameConfig;
}  // namespace Data::Configs

namespace Game::Players {
class Player;
}  // namespace Game::Players

namespace Game::Enemies {

// Where the enemies find what lives outside the level. Whatever is left empty is taken from
// the game manager and the audio manager
struct EnemyServices {
    std::function<Players::Player*()> player;
    std::function<const Data::Configs::GameConfig*()> gameConfig;
    // The first level of the order teaches the swipe: its walkers stand still
    std::function<bool()> isTutorialLevel;
    std::function<void(std::string_view soundId)> playSound;
};

namespace EnemyLinks {

void Configure(EnemyServices services);
// Forgets the services
void ResetForTests();

// The placed player, or null
Players::Player* Player();
const Data::Configs::GameConfig* GameConfig();
bool IsTutorialLevel();
void PlaySound(std::string_view soundId);

}  // namespace EnemyLinks

}  // namespace Game::Enemies
