#pragma once

#include <cstdint>

namespace Engine {
class Spline;
}  // namespace Engine

namespace Game::Levels {

enum class LevelState : int32_t {
    Invalid = 0,
    WaitingToStart = 1,
    UserInput = 2,  // a run in progress
    Lost = 3,
    Win = 4,
};

// What the game manager reads of the level manager on the root of the placed level
class ILevelManager {
public:
    virtual ~ILevelManager() = default;

    virtual LevelState State() const = 0;
    // Keys picked up in this attempt, added to the save data when the level is won
    virtual int CollectedKeys() const = 0;
    // Coins picked up in this attempt and already credited to the save data
    virtual int CoinsAddedDuringLevel() const = 0;
    // The path the player runs; null in a level without one
    virtual Engine::Spline* Spline() const = 0;
};

}  // namespace Game::Levels
