/*
 * Keeps the shared list of commands and defines the testers' commands themselves. Each
 * GAME_MENU_CHEAT_ITEM below defines a static Registration whose constructor appends a path and a
 * function pointer to that list during static initialisation; the menu controller later builds its
 * tree from the list and calls the pointer behind a clicked button. Commands that need a manager
 * look it up when they run and do nothing if it is absent.
 */
#include "cheats/Cheats.h"

#include "cheats/LevelCheatPanel.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/GameManager.h"
#include "services/IAdMediationManager.h"
#include "ui/managers/UIManager.h"

namespace Game::Debug {
namespace {

// The list is a local static, built on the first call, so a registration finds it ready however
// early it runs during static initialisation.
std::vector<GameMenuCheatItem>& Registry() {
    static std::vector<GameMenuCheatItem> items;
    return items;
}

}  // namespace

GameMenuCheatItem::Registration::Registration(const char* menuItem, void (*method)()) {
    Registry().push_back({menuItem, method});
}

const std::vector<GameMenuCheatItem>& GameMenuCheatItem::All() { return Registry(); }

// In the order the menu lists them

GAME_MENU_CHEAT_ITEM(Cheats, "Menu/Debug/Max Debugger", ShowMaxDebugger) {
    if (auto* gameManager = Managers::GameManager::Instance())
        if (auto* ads = gameManager->AppLovinManager()) ads->ShowDebugger();
}

// Only writes an error line to the log; no HUD state is touched.
GAME_MENU_CHEAT_ITEM(Cheats, "Menu/Test", DisableHud) { Engine::Log::Error("CHEATS", "Test Cheat action!"); }

GAME_MENU_CHEAT_ITEM(Cheats, "Menu/Game/Add1000Coins", Add1000Coins) {
    if (!Managers::GameManager::Instance()) return;
    Managers::SaveDataManager* save = Managers::GameManager::GetSaveDataManager();
    if (!save) return;
    save->AddCoins(1000);
    // A tester's coins outlive a run that is killed next
    save->Save();
}

GAME_MENU_CHEAT_ITEM(Cheats, "Menu/Game/RestartLevel", RestartLevel) {
    if (auto* gameManager = Managers::GameManager::Instance()) gameManager->RestartLevel();
}

GAME_MENU_CHEAT_ITEM(Cheats, "Menu/Game/ForceLevelWin", ForceLevelWin) {
    if (auto* level = Levels::LevelManager::Instance()) level->ForceCompleteLevelWin();
}

GAME_MENU_CHEAT_ITEM(Cheats, "Menu/Game/ShowLevelCheatPanel", ShowLevelCheatPanel) {
    if (LevelCheatPanel* panel = LevelCheatPanel::OfWindowManager()) panel->Show();
}

GAME_MENU_CHEAT_ITEM(Cheats, "Menu/Game/UnlockAll", UnlockAll) {
    if (!Managers::GameManager::Instance()) return;
    if (Managers::SaveDataManager* save = Managers::GameManager::GetSaveDataManager()) {
        save->UnlockAll();
        save->Save();
    }
}

}  // namespace Game::Debug
