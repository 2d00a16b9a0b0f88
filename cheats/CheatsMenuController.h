#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Game::Debug {

class CheatActivator;
struct GameMenuCheatItem;

// The testers' menu: a column of plain buttons over the game walking the tree of the cheat
// commands. Five taps on the activator open it, the sixth closes it and takes its buttons
// away; it opens again where it was. Lives on a canvas of its own, through scene loads
class CheatsMenuController : public Engine::Behaviour {
public:
    struct OneItem {
        std::string Name;
        std::vector<OneItem> parents;  // the submenu's items; empty for a command
        void (*Method)() = nullptr;
    };

    static constexpr int OpenCount = 5;

    Engine::Handle<Engine::RectTransform> itemsContainer;
    Engine::Handle<CheatActivator> cheatActivator;
    Engine::Handle<Engine::RectTransform> canvasTransform;
    std::string backButton = "<<";
    float _width = 260.0f;
    float _height = 80.0f;
    float _left = 20.0f;

    static CheatsMenuController* Instance() { return _instance; }
    // The tree of `items`, each placed by its path
    static std::vector<OneItem> BuildTree(const std::vector<GameMenuCheatItem>& items);

    // One tap on the activator
    void OnActivatorClick();
    // A menu button by its item's name (or the back button's)
    void OnButtonClick(const std::string& name);

    bool IsEnabled() const { return isEnabled; }
    int CurrentCount() const { return currentCount; }
    const std::vector<OneItem>& AllItems() const { return allItems; }
    const std::vector<OneItem>& CurrentItems() const { return *currentItems; }
    // The names of the buttons shown now, top to bottom
    std::vector<std::string> ShownButtons() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::GameObject* CreateButton(const std::string& name);
    void Place(Engine::GameObject* button, float y) const;
    void ClearButtons();

    static CheatsMenuController* _instance;
    std::vector<OneItem> allItems;
    const std::vector<OneItem>* currentItems = &allItems;
    std::map<std::string, Engine::Handle<Engine::GameObject>> buttonsStorage;
    int currentCount = 0;
    bool isEnabled = false;
    int m_activatorListener = 0;
    bool m_isDuplicate = false;
};

}  // namespace Game::Debug
