#pragma once

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"

namespace Data::Configs {

// The window templates; each template's root names the window it registers as
struct UIPrefabsConfig {
    Engine::AssetRef<Engine::Template> LobbyWindow;
    Engine::AssetRef<Engine::Template> GameWindow;
    Engine::AssetRef<Engine::Template> MessageBoxWindow;
    Engine::AssetRef<Engine::Template> SettingsWindow;
    Engine::AssetRef<Engine::Template> WeaponSelectionWindow;
    Engine::AssetRef<Engine::Template> BonusWinWindow;
    Engine::AssetRef<Engine::Template> ChestRoomWindow;
    Engine::AssetRef<Engine::Template> WinWindow;
    Engine::AssetRef<Engine::Template> RewardReceivedWindow;
    Engine::AssetRef<Engine::Template> KeepSkinWindow;
    Engine::AssetRef<Engine::Template> ShopWindow;
    Engine::AssetRef<Engine::Template> LoseWindow;

    static void Describe(Engine::FieldList<UIPrefabsConfig>& f) {
        f.Field("LobbyWindow", &UIPrefabsConfig::LobbyWindow).Required();
        f.Field("GameWindow", &UIPrefabsConfig::GameWindow).Required();
        f.Field("MessageBoxWindow", &UIPrefabsConfig::MessageBoxWindow).Required();
        f.Field("SettingsWindow", &UIPrefabsConfig::SettingsWindow).Required();
        f.Field("WeaponSelectionWindow", &UIPrefabsConfig::WeaponSelectionWindow).Required();
        f.Field("BonusWinWindow", &UIPrefabsConfig::BonusWinWindow).Required();
        f.Field("ChestRoomWindow", &UIPrefabsConfig::ChestRoomWindow).Required();
        f.Field("WinWindow", &UIPrefabsConfig::WinWindow).Required();
        f.Field("RewardReceivedWindow", &UIPrefabsConfig::RewardReceivedWindow).Required();
        f.Field("KeepSkinWindow", &UIPrefabsConfig::KeepSkinWindow).Required();
        f.Field("ShopWindow", &UIPrefabsConfig::ShopWindow).Required();
        f.Field("LoseWindow", &UIPrefabsConfig::LoseWindow).Required();
    }
};

}  // namespace Data::Configs
