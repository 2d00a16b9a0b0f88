#pragma once

#include <cstdint>

#include "core/save/IntList.h"

namespace Game::Managers {

// The part of the save data that the skin system works on
class ISkinSaveData {
public:
    virtual ~ISkinSaveData() = default;

    // Writes the whole record to the save file
    virtual void Save() = 0;
    // The unlocked skin indices of both kinds, the saved list itself
    virtual Assets::Scripts::Game::IntList& GetUnlockSkinIndices() = 0;
    // Appends without a duplicate check
    virtual void AddUnlockedSkinIndex(int32_t skinIndex) = 0;
    // Kind 0 is trail, 1 sword; -1 (and an error in the log) for any other
    virtual int32_t GetEquippedSkin(int32_t category) const = 0;
    // Stores the skin as the equipped one of its own kind
    virtual void SetEquippedSkin(int32_t skinIndex) = 0;
    virtual int64_t GetCoins() const = 0;
    // Negative to pay; 0 does nothing
    virtual void AddCoins(int64_t value) = 0;
    virtual int32_t GetRVWatchCount(int32_t skinIndex) const = 0;
    virtual void SetRVWatchCount(int32_t skinIndex, int32_t rvWatchCount) = 0;
    virtual Assets::Scripts::Game::IntList& GetSkippedFromFullProgressSkins() = 0;
};

}  // namespace Game::Managers
