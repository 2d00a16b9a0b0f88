#pragma once

namespace Game::Managers {

// The player's sound, music and vibration switches, for the displays and the audio
class ISettings {
public:
    virtual ~ISettings() = default;

    virtual bool IsSfxOn() const = 0;
    virtual bool IsMusicOn() const = 0;
    virtual bool IsVibrationOn() const = 0;
};

}  // namespace Game::Managers
