#pragma once

#include <memory>
#include <string>

namespace Engine {

// A sound read from a WAV file: its length and format, and the mixer's copy of its samples,
// made the first time it is played on a channel or as music
class AudioClip {
public:
    // nullptr, with the reason logged, when the file cannot be read as WAV
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The catalogue address, or the name given to LoadWav
    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    // Seconds
    float Length() const { return m_length; }
    int Frequency() const { return m_frequency; }
    int Channels() const { return m_channels; }

    // Engine side: the mixer's data for this clip (Mix_Chunk*, Mix_Music*), made for the device
    // open now; nullptr while no device is open or when the mixer refuses the file
    void* MixerChunk() const;
    void* MixerMusic() const;

private:
    AudioClip() = default;
    void FreeMixerData() const;
    // False while no device is open or after the mixer refused this file on the open one
    bool FollowDevice() const;

    std::string m_name;
    std::string m_path;
    float m_length = 0.0f;
    int m_frequency = 0;
    int m_channels = 0;
    // Built lazily and rebuilt when the device was reopened since
    mutable void* m_chunk = nullptr;
    mutable void* m_music = nullptr;
    mutable unsigned m_deviceGeneration = 0;
    mutable bool m_refused = false;  // reported once per device
};

}  // namespace Engine
