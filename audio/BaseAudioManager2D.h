#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IEventListener.h"
#include "core/config/SoundTable.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class AudioSource;
}  // namespace Engine

namespace Helpers {

// Every sound of the game by its string id: one-shots on short-lived sources, looping sounds
// by id, and the music on one looping source of the manager's own object. The music pauses
// while a full-screen ad shows and while the application is out of focus; window, message
// box and skin events play their interface sounds. Main thread only.
class BaseAudioManager2D : public Engine::Behaviour, public IEventListener {
public:
    struct SoundMeta {
        float lastTimePlayed = 0.0f;  // unscaled seconds
        float cooldown = 0.0f;
    };

    // The last manager created; nullptr when there is none
    static BaseAudioManager2D* InstanceBase();

    Engine::AssetRef<Data::Configs::SoundTable> m_soundTable;
    // Used instead of m_soundTable when handed over before creation
    void SetSoundTable(std::shared_ptr<const Data::Configs::SoundTable> table);

    virtual bool IsAllowedToPlaySounds() const;
    // Empty ids and ids the table lacks are ignored without a word
    virtual void PlaySound(std::string_view soundId);
    // Nothing if this id played less than `cooldown` unscaled seconds ago
    virtual void PlaySoundWithCooldown(std::string_view soundId, float cooldown);
    virtual void StartLoopSound(std::string_view soundId);
    virtual void StopLoopSound(std::string_view soundId);
    // The same clip already playing goes on; an empty or unknown id stops the music.
    // Music plays whether or not sounds are allowed
    virtual void PlayMusic(std::string_view soundId);
    virtual void StopMusic();
    // A disabled music source is silent and keeps its place
    virtual void SetMusicEnabled(bool musicEnabled);
    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

    // nullptr for an empty id or one the table lacks
    const Data::Serializables::SoundData* GetSoundData(std::string_view soundId) const;
    Engine::AudioSource* MusicSource() const;
    // One-shot sources still alive
    size_t OneShotSourceCount() const { return m_audioSourceList.size(); }
    Engine::AudioSource* LoopSource(std::string_view soundId) const;

    static void Describe(Engine::FieldList<BaseAudioManager2D>& f) {
        f.Field("m_soundTable", &BaseAudioManager2D::m_soundTable);
    }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct CachedSound {
        Data::Serializables::SoundData data;
        std::shared_ptr<const Engine::AudioClip> clip;
    };
    // Why the music holds: an ad and lost focus each hold it until they are over
    enum MusicHold : uint8_t { HeldByAd = 1, HeldByFocus = 2 };

    void BuildSoundCache();
    void TakeMusicSource();
    void RegisterEvents(bool add);
    const CachedSound* FindPlayable(std::string_view soundId) const;
    bool TryPlaySound(std::string_view soundId);
    void HoldMusic(MusicHold reason);
    void ReleaseMusic(MusicHold reason);

    std::shared_ptr<const Data::Configs::SoundTable> m_table;
    std::vector<Engine::Handle<Engine::AudioSource>> m_audioSourceList;
    std::map<std::string, Engine::Handle<Engine::AudioSource>, std::less<>> m_loopAudioSources;
    std::map<std::string, CachedSound, std::less<>> m_soundDataCache;
    Engine::Handle<Engine::AudioSource> m_musicAudioSource;
    std::map<std::string, SoundMeta, std::less<>> m_soundMetas;
    uint8_t m_musicHolds = 0;
    int m_focusListener = -1;
    bool m_registered = false;
};

}  // namespace Helpers
