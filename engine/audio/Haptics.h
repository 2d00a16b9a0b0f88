#pragma once

#include <string>

namespace Engine {

enum class HapticPreset { LightImpact = 0, MediumImpact = 1, HeavyImpact = 2 };

// Short impact pulses on the platform's haptic device. Every preset played is counted, with
// or without a device, so tests and the debug overlay can see what the player would feel.
// Main thread only.
class Haptics {
public:
    // Opens the first haptic device SDL finds that can rumble; false when there is none
    static bool Init();
    static void Shutdown();
    static bool HasDevice();
    static std::string DeviceName();

    static void Play(HapticPreset preset);
    // Presets played since start-up or the last ResetCounts
    static int PlayedCount(HapticPreset preset);
    static void ResetCounts();
};

}  // namespace Engine
