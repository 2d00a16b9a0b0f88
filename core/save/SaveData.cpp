#include "core/save/SaveData.h"

#include <algorithm>
#include <array>

namespace Assets::Scripts::Game {

namespace {

using G = SaveData;

const std::array<SaveMember, 33> kSaveDataMembers{{
    {"m_levelIndex", &G::m_levelIndex},
    {"m_numCompletedLevels", &G::m_numCompletedLevels},
    {"m_settings", &G::m_settings},
    {"m_hasSeenPrivacyPolicy", &G::m_hasSeenPrivacyPolicy},
    {"m_hasConsentAnalytics", &G::m_hasConsentAnalytics},
    {"m_hasConsentAdvertising", &G::m_hasConsentAdvertising},
    {"m_coins", &G::m_coins},
    {"m_receivedLinkRewardsBitMask", &G::m_receivedLinkRewardsBitMask},
    {"m_unlockedSwordSkins", &G::m_unlockedSwordSkins},
    {"m_equippedSwordSkinIndex", &G::m_equippedSwordSkinIndex},
    {"m_unlockedGenericSkins", &G::m_unlockedGenericSkins},
    {"m_equippedTrailSkinIndex", &G::m_equippedTrailSkinIndex},
    {"m_hasSeenReviewPrompt", &G::m_hasSeenReviewPrompt},
    {"m_keys", &G::m_keys},
    {"m_skinProgress", &G::m_skinProgress},
    {"m_version", &G::m_version},
    {"m_premiumLevelIndex", &G::m_premiumLevelIndex},
    {"m_completedTutorials", &G::m_completedTutorials},
    {"m_skinRVWatchCounts", &G::m_skinRVWatchCounts},
    {"m_tutorialUnlockRandomCoinsAdded", &G::m_tutorialUnlockRandomCoinsAdded},
    {"m_throwingKnifeAmmo", &G::m_throwingKnifeAmmo},
    {"m_equippedWeaponType", &G::m_equippedWeaponType},
    {"m_levelCount", &G::m_levelCount},
    {"m_levelLoop", &G::m_levelLoop},
    {"m_gameplayStartCount", &G::m_gameplayStartCount},
    {"m_lastStartedLevelIndex", &G::m_lastStartedLevelIndex},
    {"levelStartCounter", &G::levelStartCounter},
    {"levelFinishCounter", &G::levelFinishCounter},
    {"timeSpentToLevelFinishOnGameClose", &G::timeSpentToLevelFinishOnGameClose},
    {"progressToLevelFinishOnGameClose", &G::progressToLevelFinishOnGameClose},
    {"trySkinIndex", &G::trySkinIndex},
    {"hasSeenInterstitial", &G::hasSeenInterstitial},
    {"skippedFromFullProgressSkins", &G::skippedFromFullProgressSkins},
}};

const std::array<SettingsMember, 4> kSettingsMembers{{
    {"sfxOn", &Settings::sfxOn},
    {"musicOn", &Settings::musicOn},
    {"vibration", &Settings::vibration},
    {"graphicsQuality", &Settings::graphicsQuality},
}};

}  // namespace

std::span<const SaveMember> SaveDataMembers() { return kSaveDataMembers; }
std::span<const SettingsMember> SettingsMembers() { return kSettingsMembers; }

std::string RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::None: return "None";
        case RewardType::Coins: return "Coins";
        case RewardType::Skin: return "Skin";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// A count below zero, which no game writes, counts as no level won: a negative index would
// reach past the level list and into every event that carries it
int32_t SaveData::LevelLoop(int32_t levelsCount) const {
    return levelsCount <= 0 ? 0 : std::max(m_levelCount, 0) / levelsCount;
}

int32_t SaveData::LevelIndex(int32_t levelsCount) const {
    int32_t count = std::max(m_levelCount, 0);
    int32_t loop = LevelLoop(levelsCount);
    return loop < 1 ? count : count % (levelsCount * loop);
}

bool SaveData::CanGiveReward(const std::optional<Reward>& reward) const {
    if (!reward) return false;
    switch (reward->type) {
        case RewardType::Skin: return !m_unlockedGenericSkins || !m_unlockedGenericSkins->Contains(reward->skinIndex);
        case RewardType::None: return false;
        default: return true;
    }
}

void SaveData::CompleteTutorial(int32_t index) {
    if (index < 0) return;
    if (!m_completedTutorials) m_completedTutorials.emplace();
    if (!m_completedTutorials->Contains(index)) m_completedTutorials->Add(index);
}

void SaveData::SetReceivedLinkReward(int32_t linkIndex) {
    m_receivedLinkRewardsBitMask = static_cast<int32_t>(static_cast<uint32_t>(m_receivedLinkRewardsBitMask) |
                                                        (1u << (static_cast<uint32_t>(linkIndex) & 31u)));
}

bool SaveData::HasReceivedLinkReward(int32_t linkIndex) const {
    return (static_cast<uint32_t>(m_receivedLinkRewardsBitMask) >> (static_cast<uint32_t>(linkIndex) & 31u)) & 1u;
}

}  // namespace Assets::Scripts::Game
