#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The audio device and the clip catalogue. Sources (AudioSource) play on it; with no device
// open they still keep time, silently, so game code never asks whether sound is possible.
// Main thread only.
class Audio {
public:
    // Opens the default output device. Where there is none, falls back to SDL's silent dummy
    // driver by itself and says so once in the log. True when some device is open
    static bool Init();
    // Stops every output and closes the device; clips loaded before stay valid
    static void Shutdown();
    static bool IsOpen();
    // "alsa", "pulseaudio", "dummy"...; empty when closed
    static std::string DriverName();
    static bool IsDummy();
    // Mixing channels available for one-shot and looping sources; grows on demand
    static int ChannelCount();

    // A clip by its catalogue address ("audio/won" is assets/audio/won.wav), read once and
    // shared; nullptr, with the reason logged, when the address is unknown or not a WAV file
    static std::shared_ptr<const AudioClip> LoadClip(std::string_view address);
    static void ClearClipCache();

    // Forgets cached clips and stops all output; the device stays as it is
    static void ResetForTests();
};

}  // namespace Engine
