#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace Data::Serializables {
struct LevelData;
}  // namespace Data::Serializables

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Debug {

class CheatsMenuController;
class LevelCheatPanel;

// The family of the menu's labels: a free font with the metrics of the usual UI sans
constexpr const char* kCheatFont = "Arial";
// The activator's corner of the menu's canvas, canvas units from the top left
constexpr float kActivatorSize = 150.0f;

// A plain menu button: "CheatButton", anchored at its parent's top left, a white image at 0.7
// alpha, with "CheatLabel" over it in black
Engine::GameObject* CreateCheatButton(Engine::Transform* parent, const std::string& label, glm::vec2 size,
                                      std::function<void()> onClick);
// A level picker's button: the level's number and name, and its icon for a special level
Engine::GameObject* CreateLevelButton(Engine::Transform* parent, int levelIndex,
                                      const Data::Serializables::LevelData& level, glm::vec2 size,
                                      std::function<void()> onClick);

// The menu on a canvas of its own drawn over everything, with the activator in the top left
// corner; it stays through scene loads. Development builds only
CheatsMenuController* BuildCheatsMenu();
// The level picker, hidden, on `canvas` (the window manager's)
LevelCheatPanel* BuildLevelCheatPanel(Engine::Transform* canvas);

}  // namespace Game::Debug
