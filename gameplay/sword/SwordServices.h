#pragma once

#include <functional>
#include <memory>

namespace Data::Configs {
struct GameConfig;
struct SkinsDataConfig;
struct SwordConfig;
}  // namespace Data::Configs

namespace Data::Serializables {
struct WeaponData;
}  // namespace Data::Serializables

namespace Game::Managers {
class SaveDataManager;
}  // namespace Game::Managers

namespace Game::Players {

// Where the sword's components find what lives outside the player. Whatever is left empty is
// taken from the game manager
struct SwordServices {
    // The window manager is up, so the pointer steers the sword
    std::function<bool()> windowManagerExists;
    std::function<const Data::Configs::GameConfig*()> gameConfig;
    std::function<Managers::SaveDataManager*()> saveDataManager;
    // Default: the game configuration's PlayerSwordConfig
    std::function<std::shared_ptr<const Data::Configs::SwordConfig>()> swordConfig;
    // Initialised (Init) and outliving the caller. Default: the game configuration's
    // SkinsDataConfig, initialised on a copy of the caller's own
    std::function<const Data::Configs::SkinsDataConfig*()> skinsDataConfig;
};

namespace SwordLinks {

void Configure(SwordServices services);
// Forgets the services
void ResetForTests();

bool WindowManagerExists();
const Data::Configs::GameConfig* GameConfig();
Managers::SaveDataManager* SaveDataManager();
// Null (logged) when there is no configuration to take it from
std::shared_ptr<const Data::Configs::SwordConfig> SwordConfig();
// The configured skin list, or null: the caller then loads and initialises its own copy
const Data::Configs::SkinsDataConfig* ConfiguredSkinsData();
// The weapon of the saved equipped weapon type; null without save data or configuration
const Data::Serializables::WeaponData* EquippedWeapon();

}  // namespace SwordLinks

}  // namespace Game::Players
