#pragma once

#include <string>
#include <vector>

namespace Game::Debug {

// A command of the testers' menu and where it sits in the menu: "Menu/Game/Add1000Coins" is the
// button "Add1000Coins" in the submenu "Game" of the submenu "Menu"
struct GameMenuCheatItem {
    std::string MenuItem;
    void (*Method)() = nullptr;

    // Adds a command to the list the menu is built from, in the order the registrations run
    // (declaration order within one file)
    struct Registration {
        Registration(const char* menuItem, void (*method)());
    };
    static const std::vector<GameMenuCheatItem>& All();
};

}  // namespace Game::Debug

// Declares a command inside the class that holds the commands, and its registration
#define GAME_MENU_CHEAT_ITEM_DECLARE(Method) \
    static void Method(); \
    static const ::Game::Debug::GameMenuCheatItem::Registration s_register##Method

// Registers a command with its menu path and opens its definition: the path stays beside the
// code it runs
//
//     GAME_MENU_CHEAT_ITEM(Cheats, "Menu/Test", DisableHud) { ... }
#define GAME_MENU_CHEAT_ITEM(Class, menuItem, Method) \
    const ::Game::Debug::GameMenuCheatItem::Registration Class::s_register##Method{menuItem, &Class::Method}; \
    void Class::Method()
