#pragma once

#include "core/config/VibrationType.h"

namespace Game::Managers {

class ISettings;

// Haptic feedback at three strengths, respecting the player's vibration switch
class VibrationService {
public:
    // Light, medium or heavy impact; other values do nothing
    static void Play(Data::Enums::VibrationType type);
    // The player's switches; not owned. Without them every vibration plays
    static void SetSettings(const ISettings* settings);
};

}  // namespace Game::Managers
