#pragma once

namespace Game::Managers {

// Counts kills in quick succession; a plain object the game manager owns and steps every frame
class IHitComboManager {
public:
    virtual ~IHitComboManager() = default;

    // The per-frame step, run before the event bus is drained
    virtual void TryUpdate() = 0;
};

}  // namespace Game::Managers
