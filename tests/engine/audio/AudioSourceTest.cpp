#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include "engine/core/GameObject.h"
#include "tests/engine/audio/AudioFixture.h"

namespace AudioTests {
namespace {

using Engine::Audio;
using Engine::AudioSource;
using Engine::GameObject;

class AudioSourceTest : public AudioTest {
protected:
    AudioSource* MakeSource(const char* address, bool loop = false) {
        AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Audio::LoadClip(address));
        source->SetLoop(loop);
        return source;
    }
    void Advance(double seconds) { clock.Advance(seconds); }
};

TEST_F(AudioSourceTest, AOneShotPlaysForItsLengthByTheEnginesClock) {
    AudioSource* source = MakeSource("audio/short");
    source->Play();
    Advance(0.4);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.4f, 1e-4f);
    Advance(0.2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsStarted());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-4f);

    source->Play();  // again from the start
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsAroundUntilStopped) {
    AudioSource* source = MakeSource("audio/short", true);
    source->Play();
    Advance(1.2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.2f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PausingDisablingOrDeactivatingKeepsThePlace) {
    struct Case {
        const char* name;
        void (*hold)(AudioSource&);
        void (*release)(AudioSource&);
    };
    const Case cases[] = {
        {"pause", [](AudioSource& s) { s.Pause(); }, [](AudioSource& s) { s.UnPause(); }},
        {"disable", [](AudioSource& s) { s.SetEnabled(false); }, [](AudioSource& s) { s.SetEnabled(true); }},
        {"deactivate", [](AudioSource& s) { s.GetGameObject()->SetActive(false); },
         [](AudioSource& s) { s.GetGameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = MakeSource("audio/short");
        source->Play();
        Advance(0.1);
        c.hold(*source);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_TRUE(source->IsStarted());
        Advance(2.0);
        EXPECT_NEAR(source->Time(), 0.1f, 1e-4f);
        c.release(*source);
        EXPECT_TRUE(source->IsPlaying());
        Advance(0.35);
        EXPECT_TRUE(source->IsPlaying());
        Advance(0.1);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, CallsThatDoNotApplyChangeNothing) {
    AudioSource* source = MakeSource("audio/short");
    source->Pause();
    EXPECT_FALSE(source->IsPaused());
    source->Play();
    source->UnPause();
    Advance(0.6);
    source->Pause();  // already at its end
    EXPECT_FALSE(source->IsPaused());

    AudioSource* silent = GameObject::Create("NoClip")->AddComponent<AudioSource>();
    silent->Play();
    EXPECT_FALSE(silent->IsPlaying());
}

TEST_F(AudioSourceTest, ASourceStartedWhileDisabledWaitsForItsEnable) {
    AudioSource* source = MakeSource("audio/short");
    source->SetEnabled(false);
    source->Play();
    Advance(1.0);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, ANewClipStopsTheSource) {
    AudioSource* source = MakeSource("audio/long");
    source->Play();
    source->SetClip(Audio::LoadClip("audio/short"));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSourceTest, SourcesKeepTimeWithNoDeviceOpen) {
    Audio::Shutdown();
    AudioSource* source = MakeSource("audio/short");
    source->Play();
    Advance(0.25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, ChannelSourcesPauseStopAndGoOnTheMixer) {
    AudioSource* paused = MakeSource("audio/long");
    AudioSource* stopped = MakeSource("audio/long");
    AudioSource* destroyed = MakeSource("audio/long");
    for (AudioSource* s : {paused, stopped, destroyed}) s->Play();
    EXPECT_EQ(Mix_Playing(-1), 3);

    paused->Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    stopped->Stop();
    EXPECT_EQ(Mix_Playing(-1), 2);
    Engine::Object::Destroy(destroyed->GetGameObject());
    Engine::World::EndFrame();
    EXPECT_EQ(Mix_Playing(-1), 1);
    paused->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(AudioSourceTest, FinishedSourcesGiveTheirChannelsBack) {
    std::vector<AudioSource*> first, second;
    for (int i = 0; i < 40; ++i) first.push_back(MakeSource("audio/short"));
    for (int i = 0; i < 40; ++i) second.push_back(MakeSource("audio/long"));
    for (AudioSource* s : first) s->Play();
    int grown = Audio::ChannelCount();
    EXPECT_GE(grown, 40);

    Advance(1.0);  // the first forty are done by the game's clock
    for (AudioSource* s : second) s->Play();
    EXPECT_EQ(Audio::ChannelCount(), grown);
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(AudioSourceTest, MusicPlaysOnTheOneStreamAndTheLastStartedOwnsIt) {
    AudioSource* first = MakeSource("audio/long", true);
    AudioSource* second = MakeSource("audio/long", true);
    first->SetMusic(true);
    second->SetMusic(true);
    first->Play();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);

    second->SetVolume(0.5f);
    second->Play();
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    first->Stop();  // no longer its stream to stop
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    second->Pause();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    second->Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace AudioTests
