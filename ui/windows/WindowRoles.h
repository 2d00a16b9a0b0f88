#pragma once

#include <optional>

#include "core/save/Reward.h"

namespace UI::Windows {

// What the window manager asks of the windows it drives through the screen flow. Each game
// window implements the role it plays; a window without it is opened and closed all the same

// The lobby: its buttons hide while the weapon selection is drawn over it
class ILobbyWindowRole {
public:
    virtual ~ILobbyWindowRole() = default;
    virtual void DrawSwordWindowOpen() = 0;
    virtual void DrawSwordWindowClose() = 0;
    // Refreshes the weapon tutorial
    virtual void UpdateToWeaponSelection() = 0;
};

// The shop, preloaded hidden at boot so its random-unlock state exists before the lobby shows
class IShopWindowRole {
public:
    virtual ~IShopWindowRole() = default;
    virtual void Enable() = 0;
};

// The keep-skin offer and the reward-received window: shown for one reward
class IRewardWindowRole {
public:
    virtual ~IRewardWindowRole() = default;
    virtual void SetReward(const Assets::Scripts::Game::Reward& reward) = 0;
};

// The win window: the skin that level progress unlocks next (none), and the progress towards
// it after and before this level, 0..1
class IWinWindowRole {
public:
    virtual ~IWinWindowRole() = default;
    virtual void Create(const std::optional<Assets::Scripts::Game::Reward>& reward, float progress,
                        float prevProgress) = 0;
};

}  // namespace UI::Windows
