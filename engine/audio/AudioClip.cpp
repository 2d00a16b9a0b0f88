#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Log.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string name) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file || !SDL_LoadWAV_RW(file, 1, &spec, &samples, &bytes)) {
        Log::Error("AUDIO", "Cannot read the sound \"" + path + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(samples);
    int frameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
        Log::Error("AUDIO", "The sound \"" + path + "\" has no usable sample format");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = std::move(name);
    clip->m_path = path;
    clip->m_frequency = spec.freq;
    clip->m_channels = spec.channels;
    clip->m_length = float(double(bytes / Uint32(frameBytes)) / spec.freq);
    return clip;
}

AudioClip::~AudioClip() { FreeMixerData(); }

void AudioClip::FreeMixerData() const {
    // Freeing halts whatever still plays the data
    if (m_chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(m_chunk));
    if (m_music) Mix_FreeMusic(static_cast<Mix_Music*>(m_music));
    m_chunk = nullptr;
    m_music = nullptr;
}

bool AudioClip::FollowDevice() const {
    if (!AudioBackend::IsOpen()) return false;
    if (m_deviceGeneration != AudioBackend::DeviceGeneration()) {
        FreeMixerData();
        m_refused = false;
        m_deviceGeneration = AudioBackend::DeviceGeneration();
    }
    return !m_refused;
}

void* AudioClip::MixerChunk() const {
    if (!FollowDevice()) return nullptr;
    if (!m_chunk) {
        m_chunk = Mix_LoadWAV(m_path.c_str());
        m_refused = !m_chunk;
        if (m_refused) Log::Error("AUDIO", "The mixer refuses the sound \"" + m_path + "\": " + Mix_GetError());
    }
    return m_chunk;
}

void* AudioClip::MixerMusic() const {
    if (!FollowDevice()) return nullptr;
    if (!m_music) {
        m_music = Mix_LoadMUS(m_path.c_str());
        m_refused = !m_music;
        if (m_refused) Log::Error("AUDIO", "The mixer refuses the music \"" + m_path + "\": " + Mix_GetError());
    }
    return m_music;
}

}  // namespace Engine
