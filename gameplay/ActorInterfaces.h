#pragma once

#include "gameplay/projectiles/ProjectileParam.h"

// What the player needs to know about the actors it touches, so the player does not depend on
// their whole code: enemies, projectiles and what the sword can cut implement these
namespace Game::Actors {

// An enemy as seen by whoever its weapon touches
class IEnemyState {
public:
    virtual ~IEnemyState() = default;

    // Cut, dead or taken out of play: its weapon no longer hurts
    virtual bool IsRemoved() const = 0;
};

// A projectile as seen by what it hits or who launches it
class IProjectile {
public:
    virtual ~IProjectile() = default;

    virtual void Create(const Projectiles::ProjectileParam& param, bool isOutlineEnabled) = 0;
    // It reached its target: effects, then gone
    virtual void DestroySuccess() = 0;
    // DestroySuccess already ran: it struck something and lingers only for its effects
    virtual bool HasHit() const = 0;
};

// Marks an object the sword can cut
class ISlicable {
public:
    virtual ~ISlicable() = default;
};

}  // namespace Game::Actors
