#include "audio/AudioManager.h"

#include "core/save/ISettings.h"

namespace Game::Managers {

AudioManager* AudioManager::Instance() { return dynamic_cast<AudioManager*>(InstanceBase()); }

bool AudioManager::IsAllowedToPlaySounds() const { return !m_settings || m_settings->IsSfxOn(); }

void AudioManager::Start() {
    m_musicOn = MusicSwitch();
    SetMusicEnabled(m_musicOn);
    PlayMusic("bgm_default");
}

// The settings window flips the switch without telling anyone, so it is read each frame
void AudioManager::Update() {
    bool on = MusicSwitch();
    if (on == m_musicOn) return;
    m_musicOn = on;
    SetMusicEnabled(on);
}

bool AudioManager::MusicSwitch() const { return !m_settings || m_settings->IsMusicOn(); }

}  // namespace Game::Managers
