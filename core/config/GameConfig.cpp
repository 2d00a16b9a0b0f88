#include "core/config/GameConfig.h"

#include "engine/platform/Assert.h"

namespace Data::Configs {

const Serializables::WeaponData& GameConfig::GetWeaponData(Data::Enums::WeaponType type) const {
    static const Serializables::WeaponData none;
    size_t index = static_cast<size_t>(type);
    SW_ASSERT(index < m_weaponDataArray.size(), "no weapon data for this weapon type");
    return index < m_weaponDataArray.size() ? m_weaponDataArray[index] : none;
}

void GameConfig::Describe(Engine::FieldList<GameConfig>& f) {
    f.Field("LevelsOrderConfig", &GameConfig::LevelsOrderConfig).Required();
    f.Field("CommonLevelConfig", &GameConfig::CommonLevelConfig).Required();
    f.Field("LevelIndexesToSelectLaserAsAbility", &GameConfig::LevelIndexesToSelectLaserAsAbility);
    f.Field("PlayerFactoryConfig", &GameConfig::PlayerFactoryConfig).Required();
    f.Field("PlayerToLevelsConfig", &GameConfig::PlayerToLevelsConfig).Required();
    f.Field("PlayerSwordConfig", &GameConfig::PlayerSwordConfig).Required();
    f.Field("SkinsDataConfig", &GameConfig::SkinsDataConfig).Required();
    f.Field("TrySkinsConfig", &GameConfig::TrySkinsConfig).Required();
    f.Field("UIPrefabsConfig", &GameConfig::UIPrefabsConfig).Required();
    f.Field("LobbyWindowConfig", &GameConfig::LobbyWindowConfig).Required();
    f.Field("GameWindowConfig", &GameConfig::GameWindowConfig).Required();
    f.Field("levelToStartPlayerTakeDamage", &GameConfig::levelToStartPlayerTakeDamage);
    f.Field("m_playerMaxHealth", &GameConfig::m_playerMaxHealth).Required();
    f.Field("m_playerProjectile", &GameConfig::m_playerProjectile);
    f.Field("m_enemySpawnParticle", &GameConfig::m_enemySpawnParticle);
    f.Field("m_slicableDestroyDelay", &GameConfig::m_slicableDestroyDelay);
    f.Field("m_comboPrefabSpawnDelay", &GameConfig::m_comboPrefabSpawnDelay);
    f.Field("m_combos", &GameConfig::m_combos);
    f.Field("AdsConfig", &GameConfig::AdsConfig).Required();
    f.Field("VibrationsConfig", &GameConfig::VibrationsConfig).Required();
    f.Field("SlowMotionConfig", &GameConfig::SlowMotionConfig).Required();
    f.Field("m_layersThrowingKnifeRaycast", &GameConfig::m_layersThrowingKnifeRaycast);
    f.Field("m_winScreenDelay", &GameConfig::m_winScreenDelay);
    f.Field("m_loseScreenDelay", &GameConfig::m_loseScreenDelay);
    f.Field("m_projectileSpawnDelay", &GameConfig::m_projectileSpawnDelay);
    f.Field("m_projectileDestroyDelay", &GameConfig::m_projectileDestroyDelay);
    f.Field("m_sliceCrossSectionMaterial", &GameConfig::m_sliceCrossSectionMaterial);
    f.Field("m_ph_sliced", &GameConfig::m_ph_sliced);
    f.Field("m_weaponDataArray", &GameConfig::m_weaponDataArray).Required();
    f.Field("m_projectileReflectForce", &GameConfig::m_projectileReflectForce);
    f.Field("m_enemyRangeStartMove", &GameConfig::m_enemyRangeStartMove);
    f.Field("m_enemyRangeStartShoot", &GameConfig::m_enemyRangeStartShoot);
    f.Field("m_sliceDelay", &GameConfig::m_sliceDelay);
    f.Field("m_sliceSoundDelay", &GameConfig::m_sliceSoundDelay);
    f.Field("m_sliceForce", &GameConfig::m_sliceForce);
    f.Field("m_sliceForceForward", &GameConfig::m_sliceForceForward);
    f.Field("m_sliceForceUp", &GameConfig::m_sliceForceUp);
    f.Field("m_sliceForceDirectional", &GameConfig::m_sliceForceDirectional);
    f.Field("m_sliceTorque", &GameConfig::m_sliceTorque);
    f.Field("m_coinsOnWin", &GameConfig::m_coinsOnWin);
    f.Field("m_swordInputSpeedOnBlockedHit", &GameConfig::m_swordInputSpeedOnBlockedHit);
    f.Field("m_timeReenableSwordInput", &GameConfig::m_timeReenableSwordInput);
    f.Field("m_killY", &GameConfig::m_killY);
    f.Field("m_minMouseDeltaToStartGameplay", &GameConfig::m_minMouseDeltaToStartGameplay);
    f.Field("m_levelIcons", &GameConfig::m_levelIcons);
    f.Field("m_levelSkinIcons", &GameConfig::m_levelSkinIcons);
    f.Field("m_levelSkinStep", &GameConfig::m_levelSkinStep);
    f.Field("m_currencyIcons", &GameConfig::m_currencyIcons);
    f.Field("m_droppedObjectsToSpawnOnEnemyDeath", &GameConfig::m_droppedObjectsToSpawnOnEnemyDeath);
    f.Field("m_dropRadius", &GameConfig::m_dropRadius);
    f.Field("m_droppedObjectsMin", &GameConfig::m_droppedObjectsMin);
    f.Field("m_droppedObjectsMax", &GameConfig::m_droppedObjectsMax);
    f.Field("m_droppedObjectMoveDelay", &GameConfig::m_droppedObjectMoveDelay);
    f.Field("m_numKeysForChestRoom", &GameConfig::m_numKeysForChestRoom);
    f.Field("m_chestRewardCoinValues", &GameConfig::m_chestRewardCoinValues);
    f.Field("m_floatingRewardCoinValues", &GameConfig::m_floatingRewardCoinValues);
}

}  // namespace Data::Configs
