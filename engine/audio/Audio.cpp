#include "engine/audio/Audio.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kInitialChannels = 32;
// A hundred one-shots at once is what the game plans for; past this something leaks sources
constexpr int kMaxChannels = 256;

struct AudioState {
    bool open = false;
    bool fallbackReported = false;
    bool channelLimitReported = false;
    unsigned generation = 0;
    std::string driver;
    std::vector<Handle<AudioSource>> channelOwners;
    std::vector<bool> channelHeld;
    Handle<AudioSource> musicOwner;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

// Never destroyed: sources and clips may outlive static destruction order at exit
AudioState& State() {
    static AudioState* state = new AudioState;
    return *state;
}

bool IsAlsaWithoutCards() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "alsa") == 0 && SDL_GetNumAudioDevices(0) == 0;
}

// `driver` null: SDL's own choice (SDL_AUDIODRIVER, then the first driver that starts)
bool TryOpen(const char* driver, std::string& reason) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        reason = SDL_GetError();
        return false;
    }
    // Opening ALSA's default device with no card fails anyway, after alsa-lib has printed a
    // page of complaints to the console
    if (!driver && IsAlsaWithoutCards()) {
        reason = "ALSA finds no sound card";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void ResizeChannels(int count) {
    AudioState& s = State();
    Mix_AllocateChannels(count);
    s.channelOwners.resize(size_t(count));
    s.channelHeld.resize(size_t(count), false);
}

void HaltEverything() {
    AudioState& s = State();
    for (size_t c = 0; c < s.channelHeld.size(); ++c) {
        if (!s.channelHeld[c]) continue;
        if (AudioSource* owner = s.channelOwners[c].Get()) owner->LoseOutput();
        s.channelHeld[c] = false;
        s.channelOwners[c].Reset();
    }
    if (AudioSource* owner = s.musicOwner.Get()) owner->LoseOutput();
    s.musicOwner.Reset();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
}

}  // namespace

bool Audio::Init() {
    AudioState& s = State();
    if (s.open) return true;
    std::string reason;
    if (!TryOpen(nullptr, reason)) {
        std::string dummyReason;
        if (!TryOpen("dummy", dummyReason)) {
            Log::Error("AUDIO", "Cannot open an audio device, not even the dummy driver: " + dummyReason);
            return false;
        }
        if (!s.fallbackReported)
            Log::Warning("AUDIO", "No audio device (" + reason + "): sound goes to the silent dummy driver");
        s.fallbackReported = true;
    }
    s.open = true;
    ++s.generation;
    s.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    ResizeChannels(kInitialChannels);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Log::Info("AUDIO", "Audio on \"" + s.driver + "\", " + std::to_string(frequency) + " Hz, " +
                           std::to_string(channels) + " channels");
    return true;
}

void Audio::Shutdown() {
    AudioState& s = State();
    if (!s.open) return;
    HaltEverything();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.driver.clear();
    s.channelOwners.clear();
    s.channelHeld.clear();
}

bool Audio::IsOpen() { return State().open; }

std::string Audio::DriverName() { return State().driver; }

bool Audio::IsDummy() { return State().driver == "dummy"; }

int Audio::ChannelCount() { return int(State().channelHeld.size()); }

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view address) {
    AudioState& s = State();
    if (auto it = s.clips.find(address); it != s.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    std::string file = Assets::PathOf(address);
    if (file.empty()) Log::Error("AUDIO", "No sound clip at \"" + std::string(address) + "\"");
    else clip = AudioClip::LoadWav(Assets::Root() + "/" + file, std::string(address));
    // A failure is remembered too, so a broken clip is reported once and not re-read each play
    s.clips.emplace(std::string(address), clip);
    return clip;
}

void Audio::ClearClipCache() { State().clips.clear(); }

void Audio::ResetForTests() {
    HaltEverything();
    State().clips.clear();
}

namespace AudioBackend {

bool IsOpen() { return State().open; }

unsigned DeviceGeneration() { return State().generation; }

int AcquireChannel(AudioSource* owner) {
    AudioState& s = State();
    if (!s.open) return -1;
    for (size_t c = 0; c < s.channelHeld.size(); ++c) {
        if (s.channelHeld[c]) {
            AudioSource* holder = s.channelOwners[c].Get();
            if (holder && holder->IsStarted()) continue;
            // Finished by the game's clock, or destroyed without letting go
            if (holder) holder->LoseOutput();
            Mix_HaltChannel(int(c));
        }
        s.channelHeld[c] = true;
        s.channelOwners[c] = owner;
        return int(c);
    }
    int count = int(s.channelHeld.size());
    if (count >= kMaxChannels) {
        if (!s.channelLimitReported)
            Log::Warning("AUDIO",
                         "All " + std::to_string(kMaxChannels) + " mixing channels are busy: a sound stays silent");
        s.channelLimitReported = true;
        return -1;
    }
    ResizeChannels(std::min(count * 2, kMaxChannels));
    s.channelHeld[size_t(count)] = true;
    s.channelOwners[size_t(count)] = owner;
    return count;
}

void ReleaseChannel(int channel, const AudioSource* owner) {
    AudioState& s = State();
    if (channel < 0 || size_t(channel) >= s.channelHeld.size()) return;
    if (s.channelOwners[size_t(channel)].Get() != owner && s.channelOwners[size_t(channel)]) return;
    if (s.open) Mix_HaltChannel(channel);
    s.channelHeld[size_t(channel)] = false;
    s.channelOwners[size_t(channel)].Reset();
}

void TakeMusicStream(AudioSource* owner) {
    AudioState& s = State();
    AudioSource* previous = s.musicOwner.Get();
    if (previous && previous != owner) previous->LoseOutput();
    s.musicOwner = owner;
}

void ReleaseMusicStream(const AudioSource* owner) {
    AudioState& s = State();
    AudioSource* holder = s.musicOwner.Get();
    if (holder && holder != owner) return;
    if (s.open) Mix_HaltMusic();
    s.musicOwner.Reset();
}

}  // namespace AudioBackend
}  // namespace Engine
