#pragma once

#include <cstdint>

namespace Assets::Scripts::Game {

// The player's switches, stored inside the save record
struct Settings {
    bool sfxOn = true;
    bool musicOn = true;
    bool vibration = true;
    int32_t graphicsQuality = 0;  // not used

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace Assets::Scripts::Game
