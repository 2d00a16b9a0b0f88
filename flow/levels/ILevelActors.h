#pragma once

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game::Levels {

// What the level manager asks of the player beside IPlayer; the player component implements
// both. A player without it never reaches the end of the path and is never pushed back
class ILevelPlayer {
public:
    virtual ~ILevelPlayer() = default;

    // The path movement has reached the last node
    virtual bool HasReachedEnd() const = 0;
    // Metres per second along the path; negative while the player is pushed back
    virtual float PathSpeed() const = 0;
    // The run begins: path movement on, at the default speed or faster
    virtual void StartPathMovement() = 0;
    // The player stands in a zone where slow motion is not allowed
    virtual bool IsInNoSlowMotionZone() const = 0;
};

// What the level manager asks of an enemy among its children: a level with a boss is won
// as soon as no active boss is left
class ILevelEnemy {
public:
    virtual ~ILevelEnemy() = default;

    virtual bool IsBoss() const = 0;
};

// A point the player's camera may turn to, placed in level templates
class ILevelCameraTarget {
public:
    virtual ~ILevelCameraTarget() = default;

    virtual glm::vec3 TargetPosition() const = 0;
    // Metres; 0 for a target that is never out of range
    virtual float MaxRange() const = 0;
    virtual bool IsTargetEnabled() const = 0;
};

// A volume of the level in which slow motion is not allowed
class ILevelNoSlowMotionZone {
public:
    virtual ~ILevelNoSlowMotionZone() = default;

    // The player with this object is inside, and the zone is active
    virtual bool HoldsPlayer(const Engine::GameObject& player) const = 0;
};

// Marks a projectile's component, so the level can clear every projectile under it
class ILevelProjectile {
public:
    virtual ~ILevelProjectile() = default;
};

}  // namespace Game::Levels
