#include "core/save/SaveDataManager.h"

#include <cmath>
#include <memory>

#include "core/EventManager.h"
#include "core/events/ProgressionEvents.h"
#include "core/save/SaveDataFunctions.h"
#include "engine/platform/Application.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace Game::Managers {

using Assets::Scripts::Game::IntList;
using Assets::Scripts::Game::Reward;
using Assets::Scripts::Game::RewardType;
using Assets::Scripts::Game::SaveData;
using ::Data::Enums::CurrencyType;

namespace {

constexpr const char* kTag = "SAVE";
constexpr int32_t kTrailCategory = 0;
constexpr int32_t kSwordCategory = 1;

// Signed overflow wraps, as the game's 64-bit arithmetic always has
int64_t WrappingAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

IntList& Ensure(std::optional<IntList>& list) {
    if (!list) list.emplace();
    return *list;
}

}  // namespace

SaveDataManager::SaveDataManager(const ::Data::Configs::GameConfig& gameConfig,
                                 const ::Data::Configs::SkinsDataConfig& skinsConfig)
    : _gameConfig(gameConfig), _skinsConfig(skinsConfig) {}

void SaveDataManager::Create() {
    Helpers::SaveDataFunctions::MakePaths(std::string(Engine::Application::ProductName()), _folderPath, _filePath);
    ResetSaveData();
}

void SaveDataManager::Load() {
    SW_ASSERT(!_filePath.empty(), "SaveDataManager::Load before Create");
    bool elsewhere = !m_lock.IsHeld() && !LockSaveFile();
    if (auto loaded = Helpers::SaveDataFunctions::LoadWithRecovery(_filePath, &m_keepFiles, elsewhere))
        _saveData = std::move(*loaded);
    else ResetSaveData();
    FillInMissing();
    UpgradeVersion();
    FitWatchCountsToSkins();
    int32_t sword = _saveData.m_equippedSwordSkinIndex;
    if (CategoryOf(sword) != kSwordCategory) SetEquippedSwordSkinToFirst();
}

bool SaveDataManager::LockSaveFile() {
    std::string error;
    m_lock = Helpers::SaveFileLock::TryAcquire(_filePath, &error);
    switch (m_lock.GetState()) {
        case Helpers::SaveFileLock::State::Held:
            Helpers::SaveDataFunctions::RemoveStaleTemporaryFiles(_filePath);
            return true;
        case Helpers::SaveFileLock::State::HeldElsewhere:
            Engine::Log::Warning(kTag, "Another game is playing on the data folder " + _folderPath +
                                           "; this one plays on without saving");
            return false;
        default:
            // A folder nobody can write to: the saves fail and say so themselves
            Engine::Log::Info(kTag, "Playing without a lock on the save file: " + error);
            return true;
    }
}

void SaveDataManager::FillInMissing() {
    if (!_saveData.m_settings) _saveData.m_settings.emplace();
    Ensure(_saveData.m_unlockedGenericSkins);
    Ensure(_saveData.skippedFromFullProgressSkins);
    Ensure(_saveData.m_completedTutorials);
    // The weapon indexes the configuration's weapon list, so a value no build writes would
    // reach past it; the weapon is chosen afresh for every level anyway
    int32_t weapon = static_cast<int32_t>(_saveData.m_equippedWeaponType);
    if (weapon < 0 || weapon >= ::Data::Enums::WeaponTypeCount) {
        Engine::Log::Warning(kTag, "Unknown weapon type " + std::to_string(weapon) + " in the save data; using Sword");
        _saveData.m_equippedWeaponType = ::Data::Enums::WeaponType::Sword;
    }
}

void SaveDataManager::UpgradeVersion() {
    // Records before 1.1, 1.0 and older alike, predate the equipped sword skin; a loaded 1.1
    // stays 1.1 and a new record starts at 1.2
    if (_saveData.m_version < 1.1f) {
        _saveData.m_version = 1.1f;
        SetEquippedSwordSkinToFirst();
    }
}

void SaveDataManager::FitWatchCountsToSkins() {
    IntList& counts = Ensure(_saveData.m_skinRVWatchCounts);
    while (counts.Count() < _skinsConfig.SkinsCount()) counts.Add(0);
}

void SaveDataManager::Save() {
    SW_ASSERT(!_filePath.empty(), "SaveDataManager::Save before Create");
    if (m_keepFiles) return;
    Helpers::SaveDataFunctions::Save(_saveData, _folderPath, _filePath);
}

void SaveDataManager::ResetSaveData() { _saveData = SaveData{}; }

void SaveDataManager::AddCoins(int64_t value, float delay) {
    _saveData.m_coins = WrappingAdd(_saveData.m_coins, value);
    SendCurrencyAddedEvent(CurrencyType::Coin, _saveData.m_coins, value, delay);
}

void SaveDataManager::AddCoins(int64_t coinsToAdd) {
    if (coinsToAdd != 0) AddCoins(coinsToAdd, 0.0f);
}

void SaveDataManager::AddKeys(int64_t value, float delay) {
    if (value == 0) return;
    // The balance is clamped in 32 bits: the sum wraps there before the clamp
    int32_t keys =
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(WrappingAdd(_saveData.m_keys, value))));
    int32_t max = _gameConfig.m_numKeysForChestRoom;
    if (keys < 0) keys = 0;
    else if (keys > max) keys = max;
    _saveData.m_keys = keys;
    SendCurrencyAddedEvent(CurrencyType::Key, _saveData.m_keys, value, delay);
}

void SaveDataManager::SendCurrencyAddedEvent(CurrencyType currencyType, int64_t currentValue, int64_t valueToAdd,
                                             float delay) {
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::AddCurrencyEvent>(
        currencyType, ::Data::CurrencyDisplayEventData{currentValue, valueToAdd, delay}));
}

IntList& SaveDataManager::Unlocked() { return Ensure(_saveData.m_unlockedGenericSkins); }

IntList& SaveDataManager::GetUnlockSkinIndices() { return Unlocked(); }

void SaveDataManager::AddUnlockedSkinIndex(int32_t skinIndex) { Unlocked().Add(skinIndex); }

bool SaveDataManager::IsUnlocked(int32_t skinIndex) const {
    return _saveData.m_unlockedGenericSkins && _saveData.m_unlockedGenericSkins->Contains(skinIndex);
}

int32_t SaveDataManager::CategoryOf(int32_t skinIndex) const {
    if (skinIndex < 0 || skinIndex >= _skinsConfig.SkinsCount()) return -1;
    return _skinsConfig.SkinsData()[static_cast<size_t>(skinIndex)].m_category;
}

int32_t SaveDataManager::GetEquippedSkin(int32_t category) const {
    if (category == kTrailCategory) return _saveData.m_equippedTrailSkinIndex;
    if (category == kSwordCategory) return _saveData.m_equippedSwordSkinIndex;
    Engine::Log::Error(kTag, "Failed to get equipped skin index for category: " + std::to_string(category));
    return -1;
}

void SaveDataManager::SetEquippedSkin(int32_t skinIndex) {
    // The skin system only equips skins of the configuration; an index past it has no kind
    int32_t category = CategoryOf(skinIndex);
    if (category == kTrailCategory) _saveData.m_equippedTrailSkinIndex = skinIndex;
    else if (category == kSwordCategory) _saveData.m_equippedSwordSkinIndex = skinIndex;
    else Engine::Log::Error(kTag, "Failed to set equipped skin index for category: " + std::to_string(category));
}

void SaveDataManager::SetEquippedSwordSkinToFirst() {
    int32_t first = -1;
    for (int32_t i = 0; i < _skinsConfig.SkinsCount() && first < 0; ++i)
        if (CategoryOf(i) == kSwordCategory) first = i;
    _saveData.m_equippedSwordSkinIndex = first;
    // With no sword skin at all there is nothing to unlock
    if (first >= 0 && !IsUnlocked(first)) Unlocked().Add(first);
}

int32_t SaveDataManager::GetRVWatchCount(int32_t skinIndex) const {
    const auto& counts = _saveData.m_skinRVWatchCounts;
    SW_ASSERT(counts && skinIndex >= 0 && skinIndex < counts->Count(), "no watch count for this skin index");
    if (!counts || skinIndex < 0 || skinIndex >= counts->Count()) return 0;
    return (*counts)[skinIndex];
}

void SaveDataManager::SetRVWatchCount(int32_t skinIndex, int32_t rvWatchCount) {
    auto& counts = _saveData.m_skinRVWatchCounts;
    SW_ASSERT(counts && skinIndex >= 0 && skinIndex < counts->Count(), "no watch count for this skin index");
    if (!counts || skinIndex < 0 || skinIndex >= counts->Count()) return;
    counts->Set(skinIndex, rvWatchCount);
}

IntList& SaveDataManager::GetSkippedFromFullProgressSkins() { return Ensure(_saveData.skippedFromFullProgressSkins); }

void SaveDataManager::AddSkippedFromFullProgressSkin(int32_t skinIndex) {
    IntList& skipped = GetSkippedFromFullProgressSkins();
    if (!skipped.Remove(skinIndex)) skipped.Add(skinIndex);
}

bool SaveDataManager::TryRemoveSkippedFromFullProgressSkin(int32_t rewardSkinIndex) {
    return GetSkippedFromFullProgressSkins().Remove(rewardSkinIndex);
}

void SaveDataManager::UnlockAllSkins() {
    for (int32_t i = 0; i < _skinsConfig.SkinsCount(); ++i)
        if (!IsUnlocked(i)) Unlocked().Add(i);
}

void SaveDataManager::UnlockAll() {
    UnlockAllSkins();
    _saveData.m_hasSeenReviewPrompt = true;
    _saveData.m_levelCount = 1000;
}

bool SaveDataManager::IsSkinProgressEquals(float progress) const {
    return std::fabs(progress - _saveData.m_skinProgress) < 0.01f;
}

void SaveDataManager::TryResetSkinProgress() {
    if (IsSkinProgressEquals(1.0f)) _saveData.m_skinProgress = 0.0f;
    Save();
}

int32_t SaveDataManager::NextTrySkinIndex(const std::vector<::Data::Serializables::TrySkinData>& tryList,
                                          int32_t trySkinIndex,
                                          const ::Data::Configs::SkinsDataConfig& skinsConfig) const {
    auto isFree = [&](int32_t position) {
        return !IsUnlocked(skinsConfig.GetSkinIndexByName(tryList[static_cast<size_t>(position)].SkinName));
    };
    int32_t count = static_cast<int32_t>(tryList.size());
    for (int32_t p = std::max(trySkinIndex + 1, 0); p < count; ++p)
        if (isFree(p)) return p;
    for (int32_t p = 0; p < std::min(trySkinIndex, count); ++p)
        if (isFree(p)) return p;
    return trySkinIndex;
}

void SaveDataManager::IncreaseOrResetTrySkinIndex() {
    SW_ASSERT(m_skinSystem, "the skin system is not wired to the save data");
    if (!m_skinSystem) return;
    _saveData.trySkinIndex = NextTrySkinIndex(m_skinSystem->GetTrySkins(), _saveData.trySkinIndex, _skinsConfig);
}

bool SaveDataManager::HasLockedTrySkin() const {
    SW_ASSERT(m_skinSystem, "the skin system is not wired to the save data");
    if (!m_skinSystem) return false;
    for (const auto& entry : m_skinSystem->GetTrySkins())
        if (!IsUnlocked(_skinsConfig.GetSkinIndexByName(entry.SkinName))) return true;
    return false;
}

bool SaveDataManager::IsThrowingKnifeTutorialActive() const {
    return _saveData.m_equippedWeaponType == ::Data::Enums::WeaponType::ThrowingKnife;
}

std::optional<Reward> SaveDataManager::GetRandomSwordSkinReward() {
    SW_ASSERT(m_skinSystem, "the skin system is not wired to the save data");
    if (!m_skinSystem) return std::nullopt;
    std::vector<int32_t> candidates = m_skinSystem->GetSkinsForRandomUnlock(kSwordCategory);
    if (candidates.empty()) return std::nullopt;
    int32_t pick = candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    return Reward{RewardType::Skin, 0, pick};
}

Reward SaveDataManager::GetRandomRewardOrCoins() {
    std::optional<Reward> skin = GetRandomSwordSkinReward();
    if (skin && Engine::Random::Range(0, 2) == 0) return *skin;
    const std::vector<int>& values = _gameConfig.m_floatingRewardCoinValues;
    SW_ASSERT(!values.empty(), "no floating reward coin values in the game configuration");
    int32_t amount =
        values.empty() ? 0 : values[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(values.size())))];
    return Reward{RewardType::Coins, amount, -1};
}

bool SaveDataManager::CanGiveReward(const std::optional<Reward>& reward) const {
    return _saveData.CanGiveReward(reward);
}

void SaveDataManager::GiveReward(const std::optional<Reward>& reward, const std::string& unlockSource,
                                 float coinDelay) {
    if (!CanGiveReward(reward)) return;
    switch (reward->type) {
        case RewardType::Skin:
            SW_ASSERT(m_skinSystem, "the skin system is not wired to the save data");
            if (!m_skinSystem) return;
            m_skinSystem->UnlockSkin(reward->skinIndex, unlockSource);
            m_skinSystem->EquipSkin(reward->skinIndex);
            break;
        case RewardType::Coins: AddCoins(reward->currencyAmount, coinDelay); break;
        default:
            Engine::Log::Error(kTag, "invalid reward type: " + Assets::Scripts::Game::RewardTypeName(reward->type));
    }
}

bool SaveDataManager::IsSfxOn() const { return !_saveData.m_settings || _saveData.m_settings->sfxOn; }
bool SaveDataManager::IsMusicOn() const { return !_saveData.m_settings || _saveData.m_settings->musicOn; }
bool SaveDataManager::IsVibrationOn() const { return !_saveData.m_settings || _saveData.m_settings->vibration; }

}  // namespace Game::Managers
