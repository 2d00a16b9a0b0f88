#pragma once

// The records behind the formatter-written files in data/, built the way the game's scripts
// build them (tests/interop/SaveInterop.cs holds the same builders), so that capacities and
// change counts of the lists come out the same

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/save/SaveData.h"

namespace SaveTests {

using Assets::Scripts::Game::IntList;
using Assets::Scripts::Game::SaveData;
using Assets::Scripts::Game::Settings;

inline IntList Filled(int count, const std::function<int32_t(int32_t)>& value) {
    IntList list;
    for (int32_t i = 0; i < count; ++i) list.Add(value(i));
    return list;
}

// Every member away from its default; lists of 50 entries
inline SaveData FullRecord() {
    SaveData d;
    d.m_levelIndex = 3;
    d.m_numCompletedLevels = 17;
    d.m_settings = Settings{false, false, false, 2};
    d.m_hasSeenPrivacyPolicy = true;
    d.m_hasConsentAnalytics = true;
    d.m_hasConsentAdvertising = true;
    d.m_coins = 9876543210123LL;
    d.m_receivedLinkRewardsBitMask = INT32_MIN + 5;
    d.m_unlockedSwordSkins = Filled(50, [](int32_t i) { return i * 3; });
    d.m_equippedSwordSkinIndex = 12;
    for (int32_t i = 1; i < 50; ++i) d.m_unlockedGenericSkins->Add(i);
    d.m_equippedTrailSkinIndex = 7;
    d.m_hasSeenReviewPrompt = true;
    d.m_keys = 2;
    d.m_skinProgress = 0.6f;
    d.m_version = 1.1f;
    d.m_premiumLevelIndex = 4;
    d.m_completedTutorials = Filled(50, [](int32_t i) { return 100 + i; });
    d.m_skinRVWatchCounts = Filled(50, [](int32_t i) { return i - 25; });
    d.m_tutorialUnlockRandomCoinsAdded = true;
    d.m_throwingKnifeAmmo = 5;
    d.m_equippedWeaponType = Data::Enums::WeaponType::Laser;
    d.m_levelCount = 65;
    d.m_levelLoop = 2;
    d.m_gameplayStartCount = 80;
    d.m_lastStartedLevelIndex = 5;
    d.levelStartCounter = 81;
    d.levelFinishCounter = 79;
    d.timeSpentToLevelFinishOnGameClose = 12.5f;
    d.progressToLevelFinishOnGameClose = 0.75f;
    d.trySkinIndex = 3;
    d.hasSeenInterstitial = true;
    d.skippedFromFullProgressSkins = Filled(50, [](int32_t i) { return INT32_MAX - i; });
    return d;
}

inline SaveData NullsRecord() {
    SaveData d;
    d.m_settings.reset();
    d.m_unlockedSwordSkins.reset();
    d.m_unlockedGenericSkins.reset();
    d.m_completedTutorials.reset();
    d.m_skinRVWatchCounts.reset();
    d.skippedFromFullProgressSkins.reset();
    return d;
}

inline SaveData LargeRecord() {
    SaveData d;
    for (int32_t i = 1; i < 300; ++i) d.m_unlockedGenericSkins->Add(i);
    d.m_skinRVWatchCounts = Filled(1000, [](int32_t i) { return i % 7; });
    d.m_completedTutorials = Filled(5, [](int32_t i) { return i; });
    d.m_completedTutorials->Remove(2);
    return d;
}

// A record as the formatter leaves the members that a stream lacks: it runs no constructor
inline SaveData ZeroedRecord() {
    SaveData d = NullsRecord();
    d.m_version = 0.0f;
    d.m_premiumLevelIndex = 0;
    return d;
}

// What a build from before version 1.1 wrote: fewer members
inline SaveData Version10Record() {
    SaveData d = ZeroedRecord();
    d.m_levelIndex = 2;
    d.m_numCompletedLevels = 9;
    d.m_settings = Settings{false, true, true, 0};
    d.m_hasSeenPrivacyPolicy = true;
    d.m_coins = 420;
    d.m_unlockedSwordSkins = IntList{0, 1};
    d.m_equippedSwordSkinIndex = 1;
    d.m_unlockedGenericSkins = IntList{0, 4};
    d.m_keys = 1;
    d.m_version = 1.0f;
    return d;
}

struct Variant {
    std::string name;  // also the file name in data/, without ".dat"
    SaveData record;
    bool sameBytes;  // whether our writer gives the formatter's file back byte for byte
};

inline std::vector<Variant> Variants() {
    return {
        {"default", SaveData{}, true},      {"full", FullRecord(), true},
        {"nulls", NullsRecord(), true},     {"large", LargeRecord(), true},
        {"v1_0", Version10Record(), false}, {"full-types-when-needed", FullRecord(), false},
        {"newer", FullRecord(), false},     {"widened", FullRecord(), false},
    };
}

}  // namespace SaveTests
