#include "engine/audio/Haptics.h"

#include <array>

#include <SDL.h>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

struct Pulse {
    float strength;  // 0..1
    Uint32 milliseconds;
};

// Short and crisp, like the phone presets they stand for
constexpr std::array<Pulse, 3> kPulses{{{0.3f, 15}, {0.6f, 25}, {1.0f, 40}}};

struct HapticsState {
    SDL_Haptic* device = nullptr;
    bool subsystemUp = false;
    std::string name;
    std::array<int, 3> counts{};
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

}  // namespace

bool Haptics::Init() {
    HapticsState& s = State();
    if (s.device) return true;
    if (!s.subsystemUp) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            Log::Info("HAPTICS",
                      std::string("No haptics on this platform (") + SDL_GetError() + "): presets are only counted");
            return false;
        }
        s.subsystemUp = true;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            s.device = device;
            s.name = SDL_HapticName(i) ? SDL_HapticName(i) : "haptic device";
            Log::Info("HAPTICS", "Impacts go to \"" + s.name + "\"");
            return true;
        }
        SDL_HapticClose(device);
    }
    Log::Info("HAPTICS", "No haptic device: presets are only counted");
    return false;
}

void Haptics::Shutdown() {
    HapticsState& s = State();
    if (s.device) SDL_HapticClose(s.device);
    s.device = nullptr;
    s.name.clear();
    if (s.subsystemUp) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    s.subsystemUp = false;
}

bool Haptics::HasDevice() { return State().device != nullptr; }

std::string Haptics::DeviceName() { return State().name; }

void Haptics::Play(HapticPreset preset) {
    HapticsState& s = State();
    size_t index = size_t(preset);
    if (index >= kPulses.size()) return;
    ++s.counts[index];
    if (s.device) SDL_HapticRumblePlay(s.device, kPulses[index].strength, kPulses[index].milliseconds);
}

int Haptics::PlayedCount(HapticPreset preset) {
    size_t index = size_t(preset);
    return index < State().counts.size() ? State().counts[index] : 0;
}

void Haptics::ResetCounts() { State().counts = {}; }

}  // namespace Engine
