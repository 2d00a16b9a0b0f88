#pragma once

#include "audio/BaseAudioManager2D.h"
#include "engine/assets/Fields.h"

namespace Game::Managers {

class ISettings;

// The game's audio manager: sounds follow the player's sound switch, the music the music
// switch, and the background music starts on the first frame
class AudioManager : public Helpers::BaseAudioManager2D {
public:
    static AudioManager* Instance();

    // The player's switches; not owned, and must outlive the manager or be cleared. Without
    // them every sound is allowed and the music plays
    void SetSettings(const ISettings* settings) { m_settings = settings; }

    // The sound-effects switch alone, focus or not
    bool IsAllowedToPlaySounds() const override;

    static void Describe(Engine::FieldList<AudioManager>& f) { f.Inherit<Helpers::BaseAudioManager2D>(); }

protected:
    void Start() override;
    void Update() override;

private:
    bool MusicSwitch() const;

    const ISettings* m_settings = nullptr;
    bool m_musicOn = true;
};

}  // namespace Game::Managers
