#pragma once

#include <memory>

namespace Engine {
class Spline;
}  // namespace Engine

namespace Data::Configs {
struct PlayerConfig;
struct PlayerFactoryConfig;
}  // namespace Data::Configs

namespace Game::Players {

// The player as the game manager sets it up on each placed level. The player is a component
// on the root of its object, and goes with that object
class IPlayer {
public:
    virtual ~IPlayer() = default;

    // Puts the player on the level's path, standing still until the run starts
    virtual void Init(Engine::Spline* spline, std::shared_ptr<const Data::Configs::PlayerConfig> playerConfig) = 0;
    // How far along the level path the player has run, 0 to 1
    virtual float PathProgress() const { return 0.0f; }
};

// Places a player from the player factory configuration's template
class IPlayerFactory {
public:
    virtual ~IPlayerFactory() = default;

    // The new player, or null when its template could not be placed
    virtual IPlayer* Create() = 0;
};

}  // namespace Game::Players
