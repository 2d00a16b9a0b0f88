#include "audio/BaseAudioManager2D.h"

#include "audio/BaseSoundNames.h"
#include "core/EventManager.h"
#include "core/events/AdEvents.h"
#include "core/events/ProgressionEvents.h"
#include "core/events/UIEvents.h"
#include "core/events/UIWindowStateEvent.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Helpers {
namespace {

Engine::Handle<BaseAudioManager2D> g_instanceBase;

// The frequent sounds go through it; past this many one-shots the list grows
constexpr size_t kOneShotCapacity = 100;

const uint32_t kListenedEvents[] = {
    BaseEvents::MessageBoxEvent::ID,
    BaseEvents::UIWindowStateEvent::ID,
    BaseEvents::UIMessageBoxClickedEvent::ID,
    BaseEvents::SkinUnlockedEvent::ID,
    BaseEvents::SkinEquippedEvent::ID,
    BaseEvents::AppLovinRewardedAdShownEvent::ID,
    BaseEvents::AppLovinUnrewardedAdShownEvent::ID,
    BaseEvents::AppLovinClosedAdEvent::ID,
};

}  // namespace

BaseAudioManager2D* BaseAudioManager2D::InstanceBase() { return g_instanceBase.Get(); }

void BaseAudioManager2D::SetSoundTable(std::shared_ptr<const Data::Configs::SoundTable> table) {
    m_table = std::move(table);
}

bool BaseAudioManager2D::IsAllowedToPlaySounds() const { return Engine::Application::IsFocused(); }

void BaseAudioManager2D::PlaySound(std::string_view soundId) { TryPlaySound(soundId); }

void BaseAudioManager2D::PlaySoundWithCooldown(std::string_view soundId, float cooldown) {
    float now = float(Engine::Time::UnscaledTime());
    auto meta = m_soundMetas.find(soundId);
    if (meta != m_soundMetas.end() && now - meta->second.lastTimePlayed < cooldown) return;
    if (!TryPlaySound(soundId)) return;
    if (meta == m_soundMetas.end()) meta = m_soundMetas.emplace(std::string(soundId), SoundMeta{}).first;
    meta->second = {now, cooldown};
}

void BaseAudioManager2D::StartLoopSound(std::string_view soundId) {
    if (!IsAllowedToPlaySounds()) return;
    const CachedSound* sound = FindPlayable(soundId);
    if (!sound) return;
    auto known = m_loopAudioSources.find(soundId);
    if (Engine::AudioSource* source = known != m_loopAudioSources.end() ? known->second.Get() : nullptr) {
        if (!source->IsPlaying()) source->Play();
        return;
    }
    auto* source = GetGameObject()->AddComponent<Engine::AudioSource>();
    source->SetClip(sound->clip);
    source->SetVolume(sound->data.m_volume);
    source->SetLoop(true);
    source->Play();
    m_loopAudioSources.insert_or_assign(std::string(soundId), source);
}

void BaseAudioManager2D::StopLoopSound(std::string_view soundId) {
    auto known = m_loopAudioSources.find(soundId);
    if (known == m_loopAudioSources.end()) return;
    if (Engine::AudioSource* source = known->second.Get()) source->Stop();
}

void BaseAudioManager2D::PlayMusic(std::string_view soundId) {
    Engine::AudioSource* music = m_musicAudioSource.Get();
    if (!music) return;
    const CachedSound* sound = FindPlayable(soundId);
    if (!sound) {
        StopMusic();
        return;
    }
    // Started counts as playing here: music held by an ad or by the music switch keeps its place
    if (music->Clip() == sound->clip.get() && music->IsStarted()) return;
    music->Stop();
    music->SetClip(sound->clip);
    music->SetVolume(sound->data.m_volume);
    music->Play();
    if (m_musicHolds) music->Pause();
}

void BaseAudioManager2D::StopMusic() {
    if (Engine::AudioSource* music = m_musicAudioSource.Get()) music->Stop();
}

void BaseAudioManager2D::SetMusicEnabled(bool musicEnabled) {
    if (Engine::AudioSource* music = m_musicAudioSource.Get()) music->SetEnabled(musicEnabled);
}

void BaseAudioManager2D::OnEvent(const BaseEvents::BaseEvent& baseEvent) {
    using namespace BaseEvents;
    switch (baseEvent.id) {
        case AppLovinRewardedAdShownEvent::ID:
        case AppLovinUnrewardedAdShownEvent::ID: HoldMusic(HeldByAd); break;
        case AppLovinClosedAdEvent::ID: ReleaseMusic(HeldByAd); break;
        case MessageBoxEvent::ID: {
            const auto& e = baseEvent.As<MessageBoxEvent>();
            if (e.isOpening)
                PlaySound(e.isError ? BaseSoundNames::open_messagebox_error : BaseSoundNames::open_messagebox_info);
            break;
        }
        case UIWindowStateEvent::ID: {
            const auto& e = baseEvent.As<UIWindowStateEvent>();
            if (e.soundsEnabled)
                PlaySound(e.isOpening ? BaseSoundNames::open_window : BaseSoundNames::close_window_or_messagebox);
            break;
        }
        case SkinUnlockedEvent::ID: PlaySound(BaseSoundNames::skin_unlock); break;
        case SkinEquippedEvent::ID: PlaySound(BaseSoundNames::skin_equip); break;
        default: break;
    }
}

const Data::Serializables::SoundData* BaseAudioManager2D::GetSoundData(std::string_view soundId) const {
    if (soundId.empty()) return nullptr;
    auto found = m_soundDataCache.find(soundId);
    return found == m_soundDataCache.end() ? nullptr : &found->second.data;
}

Engine::AudioSource* BaseAudioManager2D::MusicSource() const { return m_musicAudioSource.Get(); }

Engine::AudioSource* BaseAudioManager2D::LoopSource(std::string_view soundId) const {
    auto known = m_loopAudioSources.find(soundId);
    return known == m_loopAudioSources.end() ? nullptr : known->second.Get();
}

void BaseAudioManager2D::Awake() {
    g_instanceBase = this;
    TakeMusicSource();
    m_audioSourceList.reserve(kOneShotCapacity);
    BuildSoundCache();
    RegisterEvents(true);
    m_focusListener = Engine::Application::AddFocusListener([this](bool focused) {
        if (focused) ReleaseMusic(HeldByFocus);
        else HoldMusic(HeldByFocus);
    });
}

void BaseAudioManager2D::LateUpdate() {
    for (size_t i = m_audioSourceList.size(); i-- > 0;) {
        Engine::AudioSource* source = m_audioSourceList[i].Get();
        if (source && source->IsPlaying()) continue;
        if (source) Engine::Object::Destroy(source);
        m_audioSourceList.erase(m_audioSourceList.begin() + std::ptrdiff_t(i));
    }
}

void BaseAudioManager2D::OnDestroy() {
    RegisterEvents(false);
    if (m_focusListener >= 0) Engine::Application::RemoveFocusListener(m_focusListener);
    m_focusListener = -1;
}

void BaseAudioManager2D::BuildSoundCache() {
    if (!m_table && m_soundTable.IsSet()) m_table = Engine::Assets::LoadConfig(m_soundTable);
    if (!m_table) {
        Engine::Log::Error("AUDIO", "The audio manager has no sound table: every sound stays silent");
        return;
    }
    for (const Data::Serializables::SoundData& data : m_table->m_dataArray) {
        if (m_soundDataCache.count(data.m_ID)) {
            Engine::Log::Error("AUDIO", "The sound table holds \"" + data.m_ID + "\" twice: the first one plays");
            continue;
        }
        std::shared_ptr<const Engine::AudioClip> clip;
        if (data.m_clip.IsSet()) clip = Engine::Audio::LoadClip(data.m_clip.address);
        m_soundDataCache.emplace(data.m_ID, CachedSound{data, std::move(clip)});
    }
}

void BaseAudioManager2D::TakeMusicSource() {
    auto* music = GetComponent<Engine::AudioSource>();
    if (!music) music = GetGameObject()->AddComponent<Engine::AudioSource>();
    music->SetMusic(true);
    music->SetLoop(true);
    m_musicAudioSource = music;
}

void BaseAudioManager2D::RegisterEvents(bool add) {
    if (add == m_registered) return;
    for (uint32_t id : kListenedEvents) {
        if (add) EventManager::AddListener(this, id);
        else EventManager::RemoveListener(this, id);
    }
    m_registered = add;
}

// Entries without a clip play nothing, like ids the table lacks
const BaseAudioManager2D::CachedSound* BaseAudioManager2D::FindPlayable(std::string_view soundId) const {
    if (soundId.empty()) return nullptr;
    auto found = m_soundDataCache.find(soundId);
    if (found == m_soundDataCache.end() || !found->second.clip) return nullptr;
    return &found->second;
}

bool BaseAudioManager2D::TryPlaySound(std::string_view soundId) {
    if (!IsAllowedToPlaySounds()) return false;
    const CachedSound* sound = FindPlayable(soundId);
    if (!sound) return false;
    auto* source = GetGameObject()->AddComponent<Engine::AudioSource>();
    source->SetClip(sound->clip);
    source->SetVolume(sound->data.m_volume);
    source->Play();
    m_audioSourceList.emplace_back(source);
    return true;
}

void BaseAudioManager2D::HoldMusic(MusicHold reason) {
    bool wasHeld = m_musicHolds != 0;
    m_musicHolds |= reason;
    Engine::AudioSource* music = m_musicAudioSource.Get();
    if (!music || wasHeld) return;
    music->Pause();
    if (reason == HeldByAd) Engine::Log::Info("AUDIO", "Music paused while an ad shows");
}

void BaseAudioManager2D::ReleaseMusic(MusicHold reason) {
    if (!(m_musicHolds & reason)) return;
    m_musicHolds &= uint8_t(~reason);
    Engine::AudioSource* music = m_musicAudioSource.Get();
    if (!music || m_musicHolds) return;
    music->UnPause();
    if (reason == HeldByAd) Engine::Log::Info("AUDIO", "Music resumed after the ad");
}

}  // namespace Helpers
