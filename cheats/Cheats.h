#pragma once

#include <vector>

#include "cheats/GameMenuCheatItem.h"

namespace Game::Debug {

// The testers' commands. Each is a private static method registered with its menu path
// (Cheats.cpp); the menu controller builds its tree from the registrations in that order
class Cheats {
public:
    static const std::vector<GameMenuCheatItem>& Items() { return GameMenuCheatItem::All(); }

private:
    GAME_MENU_CHEAT_ITEM_DECLARE(ShowMaxDebugger);
    GAME_MENU_CHEAT_ITEM_DECLARE(DisableHud);
    GAME_MENU_CHEAT_ITEM_DECLARE(Add1000Coins);
    GAME_MENU_CHEAT_ITEM_DECLARE(RestartLevel);
    GAME_MENU_CHEAT_ITEM_DECLARE(ForceLevelWin);
    GAME_MENU_CHEAT_ITEM_DECLARE(ShowLevelCheatPanel);
    GAME_MENU_CHEAT_ITEM_DECLARE(UnlockAll);
};

}  // namespace Game::Debug
