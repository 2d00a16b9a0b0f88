#pragma once

#include <cstdint>

#include "core/BaseEvent.h"

namespace BaseEvents {

// Queued by the level manager when a level is won
class LevelCompletedEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0xCC349BCC;

    LevelCompletedEvent() { id = ID; }
    explicit LevelCompletedEvent(int levelIndex) : levelIndex(levelIndex) { id = ID; }

    int levelIndex = 0;
};

// Queued by the level manager when a level is lost
class LevelFailedEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0xB362D107;

    LevelFailedEvent() { id = ID; }
    explicit LevelFailedEvent(int levelIndex) : levelIndex(levelIndex) { id = ID; }

    int levelIndex = 0;
};

// Delivered at once by the level loader: not loaded before the old level goes, loaded once
// the new one is placed
class LoadingLevelEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0xDB189993;

    LoadingLevelEvent() { id = ID; }
    LoadingLevelEvent(int newSceneIndex, bool newSceneLoaded)
        : newSceneIndex(newSceneIndex), newSceneLoaded(newSceneLoaded) {
        id = ID;
    }

    int newSceneIndex = 0;
    bool newSceneLoaded = false;
};

// Queued when the player leaves the win or bonus-win window
class WinScreenContinueEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x848DA468;

    WinScreenContinueEvent() { id = ID; }
};

// Queued by the lose window's retry button
class LoseScreenRetryEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x5E9B038D;

    LoseScreenRetryEvent() { id = ID; }
};

}  // namespace BaseEvents
