#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/config/SkinData.h"
#include "core/config/SkinUnlockRandomCosts.h"
#include "core/config/SkinsDataConfig.h"
#include "core/config/TrySkinsConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "flow/ISkinSystem.h"

namespace Game::Managers {
class SaveDataManager;
}  // namespace Game::Managers

namespace Game::Skins {

// The one authority over which skins exist, which the player owns and which is equipped per
// kind (0 trail, 1 sword). It keeps no progress of its own: ownership, equipped skins, coins,
// video counts and skipped skins live in the save data. Unlocks and equips are announced on
// the event bus (SkinUnlockedEvent, SkinEquippedEvent, both queued).
//
// Skins are known by their index in the skin configuration's list. Every query and request
// takes any index: one outside the list is reported as invalid, never dereferenced.
class SkinSystem final : public Engine::Behaviour, public ISkinSystem {
public:
    static constexpr int32_t kTrailKind = 0;
    static constexpr int32_t kSwordKind = 1;

    // The skin system that Create ran on last, or null
    static SkinSystem* Instance();

    // Editor data. The preview objects carry the shop preview's holder and camera
    Engine::Handle<Engine::GameObject> m_skinPreviewObject;
    Engine::Handle<Engine::GameObject> m_skinPreviewCamera;
    // Added to a skin's required level count where the shop shows it
    int m_requiredLevelOffset = 0;
    // Prices of the random unlock, indexed by kind
    std::vector<Data::Serializables::SkinUnlockRandomCosts> m_unlockRandomCostsPerCategory;

    static void Describe(Engine::FieldList<SkinSystem>& f);

    // The save data and settings are not read here: the game manager creates the skin system
    // before it loads the save file. The save data is normally the save-data manager, whose
    // record also holds the completed-level count and the try-skin position
    void Create(Managers::ISkinSaveData& saveData, const Managers::ISettings& settings,
                const Data::Configs::SkinsDataConfig& skinsDataConfig,
                const Data::Configs::TrySkinsConfig& trySkinsConfig,
                Helpers::IAdMediationManager* adMediationManager) override;
    bool IsCreated() const { return m_saveData != nullptr; }

    // Ownership
    bool HasUnlockedSkin(int32_t skinIndex) const;
    // Adds an unowned skin to the owned list, saves and queues SkinUnlockedEvent; does not equip
    void UnlockSkin(int32_t skinIndex, const std::string& unlockSource) override;
    // Pays the price and unlocks; false (nothing changes) when the skin cannot be bought
    bool BuySkin(int32_t skinIndex, const std::string& unlockSource);
    // False for an invalid or unowned skin; saves only when the equipped skin changes, but
    // queues SkinEquippedEvent every time it succeeds
    bool EquipSkin(int32_t skinIndex) override;
    // One rewarded video watched towards the skin; unlocks and equips it on the last one
    void AddRvWatchCount(int32_t skinIndex, const std::string& unlockSource);
    bool CanBuySkinWithCoins(int32_t skinIndex) const;
    bool CanBuyAnySkin() const;

    // The skin list. GetSkinData wants a valid index (HasSkinData)
    const Data::Serializables::SkinData& GetSkinData(int32_t skinIndex) const;
    bool HasSkinData(int32_t skinIndex) const;
    const std::vector<Data::Serializables::SkinData>& SkinsData() const;
    int32_t SkinsCount() const;
    const Data::Configs::SkinsDataConfig* SkinsDataConfig() const { return _skinsDataConfig; }
    const Data::Configs::TrySkinsConfig* TrySkinsConfig() const { return _trySkinsConfig; }
    Managers::ISkinSaveData* SaveData() const { return m_saveData; }
    const Managers::ISettings* Settings() const { return m_settings; }
    // Not used here; the shop's rewarded-ad buttons reach the ads through it
    Helpers::IAdMediationManager* AppLovinManager() const { return _appLovinManager; }

    // Skins of a kind in index order: all, owned, unowned; the last also over every kind
    std::vector<int32_t> GetTotalSkinIndices(int32_t kind) const;
    std::vector<int32_t> GetUnlockedSkinIndices(int32_t kind) const;
    std::vector<int32_t> GetLockedSkinIndices(int32_t kind) const;
    std::vector<int32_t> GetLockedSkinIndices() const;

    // Random unlock: unowned skins of the kind without WatchRV whose required level count
    // the player has reached
    std::vector<int32_t> GetSkinsForRandomUnlock(int32_t kind) const override;
    bool HasSkinsToUnlockRandom(int32_t kind) const;
    // The entry of the kind's price list for the number of its skins owned; 0 past its end
    int32_t GetCurrentUnlockRandomCost(int32_t kind) const;
    bool IsAbleToUnlockRandom(int32_t kind) const;
    // A uniformly drawn random-unlock sword skin; -1 when there is none
    int32_t GetRandomSwordSkinIndex() const;

    // The skin the win screen's progress bar is earning, or -1, with the bar's value after
    // and before the level just won (fractions of levelStep levels; a full bar reads 1)
    int32_t GetNextSkinToUnlockViaProgress(float& progress, float& prevProgress, int32_t levelStep = 5) const;

    // Try skins. The index in the list of all skins of the try skin at the saved position; -1
    // when the position or the name matches nothing
    int GetTrySkinIndexToAllSkins() const override;
    const std::vector<Data::Serializables::TrySkinData>& GetTrySkins() const override;
    // A level's try-skin trigger is active exactly when this holds: the rotation still names
    // a skin the player does not own, and the current try skin is a skin of the list
    bool HasTrySkinToOffer() const;

    // The shop's preview shows the selected skin, and its camera renders only while the shop
    // is open; nothing without both preview parts
    void SetSkinPreviewToSelectedInUnlockUI();
    // Set while the shop is open
    bool IsSkinUIActive() const { return m_isSkinUIActive; }
    void SetIsSkinUIActive(bool active) { m_isSkinUIActive = active; }
    // The skin last clicked in the shop
    int32_t SelectedSkinIndex() const { return m_selectedSkinIndex; }
    void SetSelectedSkinIndex(int32_t skinIndex) { m_selectedSkinIndex = skinIndex; }

    // The save data's count of levels won; 0 when the save data keeps none
    int32_t CompletedLevelCount() const;

private:
    bool IsValidIndex(int32_t skinIndex) const { return skinIndex >= 0 && skinIndex < SkinsCount(); }
    int32_t SkippedSkinFallback() const;

    const Data::Configs::SkinsDataConfig* _skinsDataConfig = nullptr;
    const Data::Configs::TrySkinsConfig* _trySkinsConfig = nullptr;
    Helpers::IAdMediationManager* _appLovinManager = nullptr;
    Managers::ISkinSaveData* m_saveData = nullptr;
    const Managers::ISettings* m_settings = nullptr;
    // The same object as m_saveData when it is the save-data manager, else null
    const Managers::SaveDataManager* m_saveDataManager = nullptr;
    bool m_isSkinUIActive = false;
    int32_t m_selectedSkinIndex = 0;
};

}  // namespace Game::Skins
