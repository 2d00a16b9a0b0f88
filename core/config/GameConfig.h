#pragma once

#include <vector>

#include "core/config/AdsConfig.h"
#include "core/config/AssetKinds.h"
#include "core/config/ComboData.h"
#include "core/config/CommonLevelConfig.h"
#include "core/config/GameWindowConfig.h"
#include "core/config/LevelsOrderConfig.h"
#include "core/config/LobbyWindowConfig.h"
#include "core/config/PlayerFactoryConfig.h"
#include "core/config/PlayerToLevelsConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/SlowMotionConfig.h"
#include "core/config/SwordConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "core/config/UIPrefabsConfig.h"
#include "core/config/VibrationsConfig.h"
#include "core/config/WeaponData.h"
#include "core/config/WeaponType.h"

namespace Data::Configs {

// The root of the game's tuning: plain values, and the addresses of the sub-configurations.
// Distances are world units, delays seconds
struct GameConfig {
    Engine::AssetRef<::Data::Configs::LevelsOrderConfig> LevelsOrderConfig;
    Engine::AssetRef<::Data::Configs::CommonLevelConfig> CommonLevelConfig;
    // Level indices on which the weapon roulette passes over the throwing knife to the laser
    std::vector<int> LevelIndexesToSelectLaserAsAbility;
    Engine::AssetRef<::Data::Configs::PlayerFactoryConfig> PlayerFactoryConfig;
    Engine::AssetRef<::Data::Configs::PlayerToLevelsConfig> PlayerToLevelsConfig;
    Engine::AssetRef<SwordConfig> PlayerSwordConfig;
    Engine::AssetRef<::Data::Configs::SkinsDataConfig> SkinsDataConfig;
    Engine::AssetRef<::Data::Configs::TrySkinsConfig> TrySkinsConfig;
    Engine::AssetRef<::Data::Configs::UIPrefabsConfig> UIPrefabsConfig;
    Engine::AssetRef<::Data::Configs::LobbyWindowConfig> LobbyWindowConfig;
    Engine::AssetRef<::Data::Configs::GameWindowConfig> GameWindowConfig;
    int levelToStartPlayerTakeDamage = 0;  // won levels before hits cost health
    int m_playerMaxHealth = 0;
    Engine::AssetRef<Engine::Template> m_playerProjectile;  // the thrown knife
    Engine::AssetRef<Engine::Template> m_enemySpawnParticle;
    float m_slicableDestroyDelay = 0.0f;  // lifetime of sliced parts
    float m_comboPrefabSpawnDelay = 0.0f;
    std::vector<Serializables::ComboData> m_combos;  // by rising killCount
    Engine::AssetRef<::Data::Configs::AdsConfig> AdsConfig;
    Engine::AssetRef<::Data::Configs::VibrationsConfig> VibrationsConfig;
    Engine::AssetRef<::Data::Configs::SlowMotionConfig> SlowMotionConfig;
    Engine::LayerMask m_layersThrowingKnifeRaycast;
    float m_winScreenDelay = 0.0f;
    float m_loseScreenDelay = 1.0f;
    float m_projectileSpawnDelay = 0.333f;
    float m_projectileDestroyDelay = 1.0f;
    Engine::AssetRef<MaterialAsset> m_sliceCrossSectionMaterial;  // the cut face
    Engine::AssetRef<PhysicsMaterialAsset> m_ph_sliced;           // of sliced parts
    std::vector<Serializables::WeaponData> m_weaponDataArray;     // one per WeaponType, at its value
    float m_projectileReflectForce = 10.0f;
    float m_enemyRangeStartMove = 7.0f;
    float m_enemyRangeStartShoot = 7.0f;
    float m_sliceDelay = 0.2f;  // before a piece of debris can be cut again
    float m_sliceSoundDelay = 0.1f;
    float m_sliceForce = 10.0f;
    float m_sliceForceForward = 5.0f;
    float m_sliceForceUp = 0.0f;
    float m_sliceForceDirectional = 10.0f;  // along the swing
    float m_sliceTorque = 0.0f;
    int m_coinsOnWin = 10;
    float m_swordInputSpeedOnBlockedHit = 500.0f;
    float m_timeReenableSwordInput = 0.25f;
    float m_killY = -10.0f;                                   // enemies that fall below are removed
    float m_minMouseDeltaToStartGameplay = 5.0f;              // pixels
    std::vector<Engine::AssetRef<SpriteAsset>> m_levelIcons;  // by LevelIcon: bonus, boss, weapon ability
    std::vector<Engine::AssetRef<SpriteAsset>> m_levelSkinIcons;
    int m_levelSkinStep = 10;
    std::vector<Engine::AssetRef<SpriteAsset>> m_currencyIcons;  // by CurrencyType
    std::vector<Engine::AssetRef<Engine::Template>> m_droppedObjectsToSpawnOnEnemyDeath;
    float m_dropRadius = 2.0f;
    int m_droppedObjectsMin = 3;
    int m_droppedObjectsMax = 6;  // exclusive
    float m_droppedObjectMoveDelay = 0.2f;
    int m_numKeysForChestRoom = 3;             // also the most keys the player can hold
    std::vector<int> m_chestRewardCoinValues;  // at least one per chest
    std::vector<int> m_floatingRewardCoinValues{25, 50, 100, 150, 200};

    // The entry of that weapon type. The data must hold one per type; a missing one is
    // asserted and read as a weapon that does nothing special
    const Serializables::WeaponData& GetWeaponData(Data::Enums::WeaponType type) const;
    // Whether hits cost health once levelCount levels have been won
    bool CanPlayerTakeDamage(int levelCount) const { return levelCount >= levelToStartPlayerTakeDamage; }

    static void Describe(Engine::FieldList<GameConfig>& f);
};

}  // namespace Data::Configs
