#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/data/CurrencyType.h"
#include "core/save/ISaveDataSkinSystem.h"
#include "core/save/ISettings.h"
#include "core/save/ISkinSaveData.h"
#include "core/save/Reward.h"
#include "core/save/SaveData.h"
#include "core/save/SaveDataFunctions.h"

namespace Game::Managers {

// Holds the player's progress for the whole run and offers the changes other parts make to
// it. The in-memory record is the truth; the file is a copy written at the moments that
// must not lose progress (Save). Main thread only.
class SaveDataManager final : public ISkinSaveData, public ISettings {
public:
    // The skins configuration must be initialised (Init) and, like the game configuration,
    // outlive the manager
    SaveDataManager(const ::Data::Configs::GameConfig& gameConfig, const ::Data::Configs::SkinsDataConfig& skinsConfig);

    // The skin system is created after the manager (it takes the manager as its save data);
    // without it the try-skin, random-reward and skin-reward operations do nothing
    void SetSkinSystem(ISaveDataSkinSystem* skinSystem) { m_skinSystem = skinSystem; }

    // Paths from the application's product name, and a fresh record
    void Create();
    // Locks the save file for this game, reads it (or its backup), fills in what older files
    // lack and upgrades them. When another game holds the lock, or the files must stay as they
    // are (one cannot be read for lack of permission, say), the game plays on in memory and
    // Save writes nothing.
    void Load();
    void Save() override;
    // False once Load found that this game must not write the save file
    bool IsSaving() const { return !m_keepFiles; }
    // A new default record; nothing is written
    void ResetSaveData();

    Assets::Scripts::Game::SaveData& Data() { return _saveData; }
    const Assets::Scripts::Game::SaveData& Data() const { return _saveData; }
    const std::string& FolderPath() const { return _folderPath; }
    const std::string& FilePath() const { return _filePath; }

    // Currency. Neither writes the file; the change rides on the next save.
    // Adds without clamping and always queues the display event, also for 0
    void AddCoins(int64_t value, float delay);
    void AddCoins(int64_t coinsToAdd) override;
    // Clamps the balance to 0 .. GameConfig::m_numKeysForChestRoom; 0 does nothing
    void AddKeys(int64_t value, float delay);
    void SendCurrencyAddedEvent(::Data::Enums::CurrencyType currencyType, int64_t currentValue, int64_t valueToAdd,
                                float delay);
    int64_t GetCoins() const override { return _saveData.m_coins; }

    // Skins
    Assets::Scripts::Game::IntList& GetUnlockSkinIndices() override;
    void AddUnlockedSkinIndex(int32_t skinIndex) override;
    int32_t GetEquippedSkin(int32_t category) const override;
    void SetEquippedSkin(int32_t skinIndex) override;
    // Equips (and unlocks) the first sword skin of the configuration; -1 when there is none
    void SetEquippedSwordSkinToFirst();
    int32_t GetRVWatchCount(int32_t skinIndex) const override;
    void SetRVWatchCount(int32_t skinIndex, int32_t rvWatchCount) override;
    Assets::Scripts::Game::IntList& GetSkippedFromFullProgressSkins() override;
    // Toggles: removes the index when the list holds it, else appends it
    void AddSkippedFromFullProgressSkin(int32_t skinIndex);
    bool TryRemoveSkippedFromFullProgressSkin(int32_t rewardSkinIndex);
    void UnlockAllSkins();
    // Debug cheat: every skin, the review prompt seen, 1000 levels won
    void UnlockAll();

    // Skin progress bar
    void SetSkinProgress(float progress) { _saveData.m_skinProgress = progress; }
    bool IsSkinProgressEquals(float progress) const;
    // Empties a full bar, then writes the file in any case
    void TryResetSkinProgress();

    // Try skins
    int32_t TrySkinIndex() const { return _saveData.trySkinIndex; }
    void SetTrySkinIndex(int32_t index) { _saveData.trySkinIndex = index; }
    // The next position in the try list whose skin is not unlocked, searching after
    // trySkinIndex and then from the start; trySkinIndex itself when there is none
    int32_t NextTrySkinIndex(const std::vector<::Data::Serializables::TrySkinData>& tryList, int32_t trySkinIndex,
                             const ::Data::Configs::SkinsDataConfig& skinsConfig) const;
    // Does not write the file
    void IncreaseOrResetTrySkinIndex();
    bool HasLockedTrySkin() const;

    bool IsThrowingKnifeTutorialActive() const;

    // Rewards
    // A random sword skin from the random unlock's candidates; none when there are none
    std::optional<Assets::Scripts::Game::Reward> GetRandomSwordSkinReward();
    // A random sword skin on a coin flip, else a random floating-reward coin amount
    Assets::Scripts::Game::Reward GetRandomRewardOrCoins();
    bool CanGiveReward(const std::optional<Assets::Scripts::Game::Reward>& reward) const;
    // A skin is unlocked with `unlockSource` and equipped; coins are added with `coinDelay`
    void GiveReward(const std::optional<Assets::Scripts::Game::Reward>& reward, const std::string& unlockSource,
                    float coinDelay);

    // Analytics bookkeeping
    void IncreaseLevelStartCounter() { ++_saveData.levelStartCounter; }
    void IncreaseLevelFinishCounter() { ++_saveData.levelFinishCounter; }
    void SetHasSeenInterstitial(bool seen) { _saveData.hasSeenInterstitial = seen; }

    bool IsSfxOn() const override;
    bool IsMusicOn() const override;
    bool IsVibrationOn() const override;

private:
    // False when another game holds the save file
    bool LockSaveFile();
    void FillInMissing();
    void UpgradeVersion();
    void FitWatchCountsToSkins();
    bool IsUnlocked(int32_t skinIndex) const;
    int32_t CategoryOf(int32_t skinIndex) const;
    Assets::Scripts::Game::IntList& Unlocked();

    const ::Data::Configs::GameConfig& _gameConfig;
    const ::Data::Configs::SkinsDataConfig& _skinsConfig;
    ISaveDataSkinSystem* m_skinSystem = nullptr;

    Assets::Scripts::Game::SaveData _saveData;
    Helpers::SaveFileLock m_lock;
    bool m_keepFiles = false;
    std::string _folderPath;
    std::string _filePath;
};

}  // namespace Game::Managers
