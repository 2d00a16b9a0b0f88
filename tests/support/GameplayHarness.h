#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/config/CommonLevelConfig.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/loop/FrameLoop.h"

namespace Game::Levels {
class LevelManager;
}  // namespace Game::Levels

namespace Game::Players {
class Player;
class SwordCollisionHandler;
}  // namespace Game::Players

namespace TestSupport {

// What the harness player carries
struct PlayerParts {
    enum class Shape { None, Capsule, Box };
    // A capsule as the player template has it, a 0.8 x 1.8 x 0.4 box, or nothing to hit
    Shape shape = Shape::Capsule;
    // A blade child on the "Sword" layer with the collision handler and a switched-off Sword,
    // so it never follows the pointer
    bool sword = true;
    // The projectile target 1.35 m and the throw target 1.0 m above the feet; without them
    // both are the player's own position
    bool targetRoots = false;
};

// The world of a gameplay case: every static reset around it, a virtual-clock frame loop with
// physics, the game's physics layers named, a scratch data folder, the case's own game
// configuration, skin list and save record, and the services pointed at them, recording the
// sounds asked for. A level with a player is two lines:
//
//   PlaceLevel("Level2");
//   PlacePlayer({0, 0, 0});
//
// A fixture overrides any service over these in a line, `Services::Current().x = ...`
class GameplayHarness : public ::testing::Test {
protected:
    explicit GameplayHarness(float frameTime = 0.02f) : m_frameTime(frameTime) {}

    void SetUp() override;
    void TearDown() override;

    // A level root named `name` with its manager; with `pathLength` above 0 a straight path
    // from the origin along +Z, the level's spline. Its first frame has not run yet
    Game::Levels::LevelManager* PlaceLevel(const std::string& name = "Level1", float pathLength = 0.0f);
    // A player standing at `position` on the "Player" layer with a kinematic body; it becomes
    // the services' player
    Game::Players::Player* PlacePlayer(const glm::vec3& position = glm::vec3(0.0f), PlayerParts parts = {});

    // Runs frames, draining the event bus after each
    void Frames(int count);
    // As many frames as make `seconds`, rounded
    void Seconds(float seconds);
    float FrameTime() const { return m_frameTime; }
    int CountSounds(const std::string& id) const;

    std::filesystem::path dataFolder;
    Data::Configs::GameConfig gameConfig;
    Data::Configs::SkinsDataConfig skins;
    std::unique_ptr<Game::Managers::SaveDataManager> save;
    // Given to every level as its delays; none by default, so results come at once
    std::shared_ptr<Data::Configs::CommonLevelConfig> levelDelays;
    std::unique_ptr<Engine::FrameLoop> loop;
    Game::Levels::LevelManager* level = nullptr;
    Game::Players::Player* player = nullptr;
    Game::Players::SwordCollisionHandler* handler = nullptr;
    std::vector<std::string> sounds;
    bool tutorial = false;
    int levelIndex = 1;
    bool windowManagerExists = false;

private:
    float m_frameTime;
};

}  // namespace TestSupport
