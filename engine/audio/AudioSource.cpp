#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

double Now() { return Time::RealtimeSinceStartupAsDouble(); }

int MixerVolume(float volume) { return int(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

AudioSource::~AudioSource() { StopOutput(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == m_clip) return;
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMusic(bool music) {
    if (music == m_music) return;
    Stop();
    m_music = music;
}

void AudioSource::Play() {
    if (!m_clip) return;
    StopOutput();
    m_state = State::Playing;
    m_playingLoop = m_loop;
    m_played = 0.0;
    m_clockRunning = false;
    if (!IsActiveAndEnabled()) return;
    RunClock(true);
    StartOutput();
}

void AudioSource::Stop() {
    StopOutput();
    m_state = State::Stopped;
    m_played = 0.0;
    m_clockRunning = false;
}

void AudioSource::Pause() {
    if (m_state != State::Playing || ReachedEnd()) return;
    m_state = State::Paused;
    RunClock(false);
    PauseOutput();
}

void AudioSource::UnPause() {
    if (m_state != State::Paused) return;
    m_state = State::Playing;
    if (!IsActiveAndEnabled()) return;
    RunClock(true);
    ResumeOutput();
}

bool AudioSource::IsPlaying() const { return m_state == State::Playing && IsActiveAndEnabled() && !ReachedEnd(); }

float AudioSource::Time() const {
    if (!m_clip) return 0.0f;
    double played = Played();
    double length = m_clip->Length();
    if (length <= 0.0) return 0.0f;
    return float(m_playingLoop ? std::fmod(played, length) : std::min(played, length));
}

bool AudioSource::IsStarted() const { return m_state == State::Paused || (m_state == State::Playing && !ReachedEnd()); }

void AudioSource::LoseOutput() {
    m_channel = -1;
    m_hasStream = false;
}

void AudioSource::OnEnable() {
    if (m_state != State::Playing || ReachedEnd()) return;
    RunClock(true);
    ResumeOutput();
}

void AudioSource::OnDisable() {
    RunClock(false);
    PauseOutput();
}

double AudioSource::Played() const { return m_played + (m_clockRunning ? Now() - m_segmentStart : 0.0); }

bool AudioSource::ReachedEnd() const {
    return m_state == State::Playing && !m_playingLoop && m_clip && Played() >= m_clip->Length();
}

void AudioSource::RunClock(bool run) {
    if (run == m_clockRunning) return;
    if (run) m_segmentStart = Now();
    else m_played += Now() - m_segmentStart;
    m_clockRunning = run;
}

void AudioSource::StartOutput() {
    if (!m_clip || !AudioBackend::IsOpen()) return;
    int loops = m_playingLoop ? -1 : 0;
    if (m_music) {
        auto* music = static_cast<Mix_Music*>(m_clip->MixerMusic());
        if (!music) return;
        AudioBackend::TakeMusicStream(this);
        m_hasStream = true;
        Mix_VolumeMusic(MixerVolume(m_volume));
        Mix_PlayMusic(music, loops);
        // A source that lost the stream to another picks up where its clock is
        if (double at = Time(); at > 0.0) Mix_SetMusicPosition(at);
        return;
    }
    auto* chunk = static_cast<Mix_Chunk*>(m_clip->MixerChunk());
    if (!chunk) return;
    m_channel = AudioBackend::AcquireChannel(this);
    if (m_channel < 0) return;
    Mix_Volume(m_channel, MixerVolume(m_volume));
    Mix_PlayChannel(m_channel, chunk, loops);
}

void AudioSource::PauseOutput() {
    if (m_channel >= 0) Mix_Pause(m_channel);
    if (m_hasStream) Mix_PauseMusic();
}

void AudioSource::ResumeOutput() {
    if (m_channel >= 0) Mix_Resume(m_channel);
    else if (m_hasStream) Mix_ResumeMusic();
    else StartOutput();
}

void AudioSource::StopOutput() {
    if (m_channel >= 0) AudioBackend::ReleaseChannel(m_channel, this);
    if (m_hasStream) AudioBackend::ReleaseMusicStream(this);
    m_channel = -1;
    m_hasStream = false;
}

void AudioSource::ApplyVolume() {
    if (m_channel >= 0) Mix_Volume(m_channel, MixerVolume(m_volume));
    if (m_hasStream) Mix_VolumeMusic(MixerVolume(m_volume));
}

}  // namespace Engine
