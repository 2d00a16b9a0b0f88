#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace Engine {

// Plays one clip at a time on the audio device, once or looping, at its own volume.
// Playback keeps time by the engine's real-time clock (the virtual one in tests and headless
// runs), not by the device, so IsPlaying and Time mean the same with or without sound.
// A disabled source (or one on an inactive object) falls silent and keeps its place; enabled
// again, it goes on with what it was playing.
class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    // A different clip stops the source
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const AudioClip* Clip() const { return m_clip.get(); }
    // 0..1
    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    // Read by Play: a change while playing applies from the next Play
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    // Plays through the mixer's single music stream, read from the file as it plays, rather
    // than from memory on a channel. One music source sounds at a time: the last one started.
    // A change stops the source
    void SetMusic(bool music);
    bool IsMusic() const { return m_music; }

    // From the start of the clip; nothing without a clip
    void Play();
    void Stop();
    // Keeps the place; nothing unless playing
    void Pause();
    // Goes on from the paused place; nothing unless paused
    void UnPause();

    // Started, not paused or stopped, enabled, and short of the end of a clip that does not loop
    bool IsPlaying() const;
    bool IsPaused() const { return m_state == State::Paused; }
    // Seconds into the clip
    float Time() const;
    // Playing, paused or held by being disabled: started and neither stopped nor at its end
    bool IsStarted() const;

    // Engine side: the channel or stream was taken away; the source only forgets it
    void LoseOutput();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    double Played() const;
    bool ReachedEnd() const;
    void RunClock(bool run);
    void StartOutput();
    void PauseOutput();
    void ResumeOutput();
    void StopOutput();
    void ApplyVolume();

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_music = false;
    State m_state = State::Stopped;
    bool m_playingLoop = false;  // m_loop as Play found it
    bool m_clockRunning = false;
    double m_segmentStart = 0.0;  // real time the clock last started
    double m_played = 0.0;        // seconds played before that
    int m_channel = -1;
    bool m_hasStream = false;
};

}  // namespace Engine
