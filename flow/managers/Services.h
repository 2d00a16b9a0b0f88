#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/config/VibrationType.h"

namespace Data::Configs {
struct CommonLevelConfig;
struct GameConfig;
struct SkinsDataConfig;
struct SwordConfig;
}  // namespace Data::Configs

namespace Engine {
class Transform;
}  // namespace Engine

namespace Game::Players {
class IPlayer;
}  // namespace Game::Players

namespace Helpers {
class AdTimeManager;
class AppLovinManager;
class IAnalyticsManager;
}  // namespace Helpers

namespace Game::Managers {

class SaveDataManager;

// The long-lived services that the level and its actors reach beyond their own objects. Each
// member starts out reading the game manager and the singletons beside it; a test assigns a
// fake over the ones it looks at (`Services::Current().playSound = ...`), and ResetForTests
// gives them all back
struct Services {
    std::function<const Data::Configs::GameConfig*()> gameConfig;
    std::function<SaveDataManager*()> saveDataManager;
    // The current player; replaced on every placed level
    std::function<Players::IPlayer*()> player;
    // The level loader has placed a level
    std::function<bool()> levelLoaded;
    // The window manager is up, so the pointer steers the sword
    std::function<bool()> windowManagerExists;
    // The consent flow has finished
    std::function<bool()> gdprInitialized;
    // A run may start (the level waits for it, no pop-up is open, ...)
    std::function<bool()> canStartGame;
    // The first level of the order teaches the swipe
    std::function<bool()> isTutorialLevel;
    // The save data's level wrapped round the active level list
    std::function<int()> currentLevelIndex;
    std::function<void(std::string_view soundId)> playSound;
    std::function<void(Data::Enums::VibrationType)> vibrate;
    std::function<void(bool shouldUseTimer, float timerDuration)> startDefaultSlowMotion;
    // Parent of everything created during a run: the current level manager's object, or null
    std::function<Engine::Transform*()> spawnParent;
    // Loaded from the game configuration's PlayerSwordConfig; null (logged) without one
    std::function<std::shared_ptr<const Data::Configs::SwordConfig>()> swordConfig;
    // Loaded from the game configuration's CommonLevelConfig; null without one
    std::function<std::shared_ptr<const Data::Configs::CommonLevelConfig>()> commonLevelConfig;
    // An initialised skin list that outlives the caller; null (the default) makes the caller
    // load and initialise its own copy
    std::function<const Data::Configs::SkinsDataConfig*()> skinsDataConfig;
    // A run starts: the window manager closes the lobby and opens the in-level overlay
    std::function<void()> onStartGameplay;
    // The weapon hint of the window manager
    std::function<void()> onWeaponReset;
    // The ad-mediation manager, the ad pacing and the analytics manager beside the game
    // manager; null before it wakes
    std::function<Helpers::AppLovinManager*()> adMediation;
    std::function<Helpers::AdTimeManager*()> adPacing;
    std::function<Helpers::IAnalyticsManager*()> analytics;

    // The one place the services are reached through
    static Services& Current();
    // Every member reading the game manager, for a test that gives one back
    static Services Defaults();
    // Back to the game manager's services
    static void ResetForTests();
};

}  // namespace Game::Managers
