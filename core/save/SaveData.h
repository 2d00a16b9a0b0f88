#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "core/config/WeaponType.h"
#include "core/save/IntList.h"
#include "core/save/Reward.h"
#include "core/save/Settings.h"

namespace Assets::Scripts::Game {

// All of the player's progress. The members are stored in the save file in this order, under
// these names; a member that is null in the file (or missing, in files of older builds) is
// empty here until the save-data manager's load fills it in.
class SaveData {
public:
    int32_t m_levelIndex = 0;          // not used
    int32_t m_numCompletedLevels = 0;  // not used
    std::optional<Settings> m_settings = Settings{};
    bool m_hasSeenPrivacyPolicy = false;   // not used
    bool m_hasConsentAnalytics = false;    // not used
    bool m_hasConsentAdvertising = false;  // not used
    int64_t m_coins = 0;
    int32_t m_receivedLinkRewardsBitMask = 0;                 // bit i: link reward i received
    std::optional<IntList> m_unlockedSwordSkins = IntList{};  // not used: see m_unlockedGenericSkins
    int32_t m_equippedSwordSkinIndex = 0;
    std::optional<IntList> m_unlockedGenericSkins = IntList{0};  // every unlocked skin, of both kinds
    int32_t m_equippedTrailSkinIndex = 0;
    bool m_hasSeenReviewPrompt = false;
    int64_t m_keys = 0;           // 0 .. GameConfig::m_numKeysForChestRoom
    float m_skinProgress = 0.0f;  // 0..1, the win screen's skin progress bar
    float m_version = 1.2f;
    int32_t m_premiumLevelIndex = -1;  // not used
    std::optional<IntList> m_completedTutorials = IntList{};
    std::optional<IntList> m_skinRVWatchCounts;     // per skin index; created by the load
    bool m_tutorialUnlockRandomCoinsAdded = false;  // not used
    int32_t m_throwingKnifeAmmo = 0;                // not used
    Data::Enums::WeaponType m_equippedWeaponType = Data::Enums::WeaponType::Sword;
    int32_t m_levelCount = 0;  // levels won in total
    int32_t m_levelLoop = 0;   // reported to analytics; nothing writes it
    int32_t m_gameplayStartCount = 0;
    int32_t m_lastStartedLevelIndex = 0;
    int32_t levelStartCounter = 0;
    int32_t levelFinishCounter = 0;
    float timeSpentToLevelFinishOnGameClose = 0.0f;  // seconds
    float progressToLevelFinishOnGameClose = 0.0f;   // 0..1
    int32_t trySkinIndex = 0;                        // position in the try-skin list of the skin offered next
    bool hasSeenInterstitial = false;
    std::optional<IntList> skippedFromFullProgressSkins = IntList{};

    // Completed passes through the level list of `levelsCount` levels; 0 when there are none
    int32_t LevelLoop(int32_t levelsCount) const;
    // The level to play: the level count wrapped round the level list; never negative
    int32_t LevelIndex(int32_t levelsCount) const;
    bool IsFirstLevelLoop(int32_t levelsCount) const { return LevelLoop(levelsCount) == 0; }

    // False for no reward, a None reward and a skin that is already unlocked
    bool CanGiveReward(const std::optional<Reward>& reward) const;
    // Appends a non-negative index once
    void CompleteTutorial(int32_t index);
    // Bit (linkIndex mod 32) of the link-reward mask
    void SetReceivedLinkReward(int32_t linkIndex);
    bool HasReceivedLinkReward(int32_t linkIndex) const;

    friend bool operator==(const SaveData&, const SaveData&) = default;
};

// One member of the record as the file and the tools know it. The pointer's alternative
// tells the member's type; the order of alternatives is that of SaveMemberKind.
enum class SaveMemberKind : uint8_t { Bool, Int32, Int64, Single, Settings, IntList, WeaponType };

struct SaveMember {
    using Pointer = std::variant<bool SaveData::*, int32_t SaveData::*, int64_t SaveData::*, float SaveData::*,
                                 std::optional<Settings> SaveData::*, std::optional<IntList> SaveData::*,
                                 Data::Enums::WeaponType SaveData::*>;

    std::string_view name;
    Pointer member;

    SaveMemberKind Kind() const { return static_cast<SaveMemberKind>(member.index()); }
    template <class T>
    T& Of(SaveData& data) const {
        return data.*std::get<T SaveData::*>(member);
    }
    template <class T>
    const T& Of(const SaveData& data) const {
        return data.*std::get<T SaveData::*>(member);
    }
};

struct SettingsMember {
    using Pointer = std::variant<bool Settings::*, int32_t Settings::*>;

    std::string_view name;
    Pointer member;

    SaveMemberKind Kind() const { return member.index() == 0 ? SaveMemberKind::Bool : SaveMemberKind::Int32; }
};

// Every member of the record, in file order
std::span<const SaveMember> SaveDataMembers();
std::span<const SettingsMember> SettingsMembers();

}  // namespace Assets::Scripts::Game
