#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/routine/Task.h"

namespace Data::Serializables {
struct LevelData;
}  // namespace Data::Serializables

namespace Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Game::Debug {

// The testers' level picker on a panel of the window manager's canvas: a button for every
// level of the level order with its number, name and icon; a click loads that level
class LevelCheatPanel : public Engine::Behaviour {
public:
    Engine::Handle<Engine::GameObject> levelButtonPrefab;  // not used: the buttons are built here
    Engine::Handle<Engine::Button> hideButton;
    Engine::Handle<Engine::RectTransform> content;

    // The panel under the window manager's canvas, null without one
    static LevelCheatPanel* OfWindowManager();

    // Shows the panel with a button for each level of the game's level order
    void Show();
    // The same with the levels given (the window gallery has no game behind it)
    void ShowLevels(const std::vector<Data::Serializables::LevelData>& levels);
    void Hide();
    // Makes `i` the number of levels won and loads the level that makes current; the task ends
    // with the load
    Engine::Task<void> LoadLevel(int i);

    // The level names the buttons show, in order
    const std::vector<std::string>& ListedLevels() const { return m_listed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RebuildButtons(const std::vector<Data::Serializables::LevelData>& levels);

    std::vector<std::string> m_listed;
    int m_hideListener = 0;
};

}  // namespace Game::Debug
