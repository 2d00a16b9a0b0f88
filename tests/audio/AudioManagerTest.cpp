/*
 * Checks which sources the audio manager creates, plays, pauses and removes in answer to calls,
 * switches, focus and events. Most tests build a manager, run one frame to get the music going,
 * then act and inspect the sources. Clip lengths and cooldowns are counted in frames of 1/60 s,
 * since time moves only through RunFrames. Events are sent with ProcessEventNow, so their effect
 * can be checked without running a frame.
 */
#include "audio/AudioManager.h"

#include "core/events/AdEvents.h"
#include "core/events/ProgressionEvents.h"
#include "core/events/UIEvents.h"
#include "core/events/UIWindowStateEvent.h"
#include "engine/platform/Log.h"
#include "tests/audio/AudioFixture.h"

namespace GameplayAudioTests {
namespace {

using Engine::AudioSource;
using Game::Managers::AudioManager;
using Helpers::EventManager;

TEST_F(AudioManagerTest, TheMusicStartsOnTheFirstFrameOnItsLoopingSource) {
    AudioManager* manager = MakeManager();
    EXPECT_EQ(AudioManager::Instance(), manager);
    RunFrames(1);
    AudioSource* music = manager->MusicSource();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->IsMusic());
    // A clip's name is its asset address, while the manager's calls take the table's id, here
    // "bgm_default".
    EXPECT_EQ(music->Clip()->Name(), "audio/bgm_default");
    EXPECT_FLOAT_EQ(music->Volume(), 0.45f);
}

TEST_F(AudioManagerTest, TheSoundSwitchMutesSoundsWhileTheMusicPlaysOn) {
    settings.sfx = false;
    AudioManager* manager = MakeManager();
    RunFrames(1);
    manager->PlaySound("button_click");
    manager->StartLoopSound("enemy_shoot");
    // A muted call must create no source at all, not a silent one, so there is nothing that could
    // be heard once the switch is back on.
    EXPECT_EQ(manager->OneShotSourceCount(), 0u);
    EXPECT_FALSE(manager->LoopSource("enemy_shoot"));
    EXPECT_TRUE(manager->MusicSource()->IsPlaying());

    settings.sfx = true;
    manager->PlaySound("button_click");
    // Only the sound asked for after the switch came back is listed; the muted click and loop are
    // not made up for.
    EXPECT_EQ(SoundsOn(*manager), std::vector<std::string>{"audio/button_click"});
}

TEST_F(AudioManagerTest, PlayMusicKeepsTheSameClipGoingAndSwitchesOrStopsOtherwise) {
    AudioManager* manager = MakeManager();
    RunFrames(60);
    AudioSource* music = manager->MusicSource();
    float before = music->Time();
    // Sixty frames are about one second. The check proves the track has moved on, since at time 0
    // a restart could not be told from carrying on.
    ASSERT_GT(before, 0.9f);
    manager->PlayMusic("bgm_default");
    EXPECT_FLOAT_EQ(music->Time(), before);

    manager->PlayMusic("won");
    EXPECT_EQ(music->Clip()->Name(), "audio/won");
    EXPECT_EQ(music->Time(), 0.0f);
    // The music is started again in each pass, so the second stop also has something to end.
    for (const char* stops : {"", "no_such_sound"}) {
        manager->PlayMusic("bgm_default");
        manager->PlayMusic(stops);
        EXPECT_FALSE(music->IsStarted()) << '"' << stops << '"';
    }
}

TEST_F(AudioManagerTest, AnAdPausesTheMusicUntilItCloses) {
    const std::shared_ptr<BaseEvents::BaseEvent> shown[] = {
        std::make_shared<BaseEvents::AppLovinRewardedAdShownEvent>(1),
        std::make_shared<BaseEvents::AppLovinUnrewardedAdShownEvent>(0),
    };
    AudioManager* manager = MakeManager();
    RunFrames(1);
    AudioSource* music = manager->MusicSource();
    // Both kinds of ad go through the same manager, so the second pass also relies on the first
    // close having fully resumed the music.
    for (const auto& event : shown) {
        EventManager::ProcessEventNow(*event);
        float held = music->Time();
        // Two seconds pass during the ad, and the position must not move at all.
        RunFrames(120);
        EXPECT_TRUE(music->IsPaused());
        EXPECT_FLOAT_EQ(music->Time(), held);
        EventManager::ProcessEventNow(BaseEvents::AppLovinClosedAdEvent(1, true, false));
        // Closing the ad resumes the source, but its position grows only once a frame has run.
        RunFrames(1);
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_GT(music->Time(), held);
    }
}

TEST_F(AudioManagerTest, FocusPausesTheMusicAndARegainDuringAnAdKeepsItPaused) {
    AudioManager* manager = MakeManager();
    RunFrames(1);
    AudioSource* music = manager->MusicSource();
    // No frame runs between the focus change and the check: the pause has to happen within the
    // call.
    Engine::Application::SetFocused(false);
    EXPECT_TRUE(music->IsPaused());
    Engine::Application::SetFocused(true);
    EXPECT_TRUE(music->IsPlaying());

    // An ad and lost focus are separate reasons to pause. Regaining focus removes only one of
    // them, so the music waits for the ad to close.
    EventManager::ProcessEventNow(BaseEvents::AppLovinRewardedAdShownEvent(1));
    Engine::Application::SetFocused(false);
    Engine::Application::SetFocused(true);
    EXPECT_TRUE(music->IsPaused());
    EventManager::ProcessEventNow(BaseEvents::AppLovinClosedAdEvent(1, true, false));
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, TheMusicFollowsTheMusicSwitchAndKeepsItsPlace) {
    settings.music = false;
    AudioManager* manager = MakeManager();
    RunFrames(30);
    AudioSource* music = manager->MusicSource();
    EXPECT_FALSE(music->IsPlaying());
    // With the switch off from the start, the clip is already in place, so turning music on later
    // has something to play.
    EXPECT_EQ(music->Clip()->Name(), "audio/bgm_default");

    settings.music = true;
    RunFrames(30);
    EXPECT_TRUE(music->IsPlaying());
    float heard = music->Time();
    settings.music = false;
    RunFrames(30);
    EXPECT_FALSE(music->IsPlaying());
    // The switch is noticed during the next frame, so the track moves on by one more 1/60 s, about
    // 0.0167, before it holds. The tolerance of 0.001 is far below a frame: stopping a frame
    // earlier or later would fail.
    EXPECT_NEAR(music->Time(), heard + 1.0f / 60.0f, 1e-3f);
}

TEST_F(AudioManagerTest, AOneShotSourceGoesAtTheEndOfTheFrameItsClipEnds) {
    AudioManager* manager = MakeManager();
    RunFrames(1);
    manager->PlaySound("button_click");  // 0.04 s
    // The newest source is last in the list. A handle is kept because it tests false once its
    // object is destroyed, which a raw pointer could not show.
    Engine::Handle<AudioSource> source = manager->GetComponents<AudioSource>().back();
    // Two frames are 0.033 s, short of the clip's 0.04 s; the third reaches 0.05 s and the source
    // has to go within that frame.
    RunFrames(2);
    EXPECT_TRUE(source);
    EXPECT_EQ(manager->OneShotSourceCount(), 1u);
    RunFrames(1);
    EXPECT_FALSE(source);
    EXPECT_EQ(manager->OneShotSourceCount(), 0u);
    EXPECT_EQ(manager->GetComponents<AudioSource>().size(), 1u);  // the music's
}

TEST_F(AudioManagerTest, TwoCallsWithinTheCooldownPlayOnce) {
    AudioManager* manager = MakeManager();
    RunFrames(1);
    settings.sfx = false;
    manager->PlaySoundWithCooldown("slice_object_0", 0.5f);  // not played, so no cooldown starts
    settings.sfx = true;
    manager->PlaySoundWithCooldown("slice_object_0", 0.5f);
    // Twelve frames are 0.2 s, inside the 0.5 s cooldown. The first clip's source is still there,
    // so a wrongly allowed second play would make the count 2.
    RunFrames(12);
    manager->PlaySoundWithCooldown("slice_object_0", 0.5f);
    EXPECT_EQ(manager->OneShotSourceCount(), 1u);
    // Together with the 12 frames before, this makes 32, about 0.53 s since the sound was played
    // and just past the cooldown.
    RunFrames(20);
    manager->PlaySoundWithCooldown("slice_object_0", 0.5f);
    EXPECT_EQ(SoundsOn(*manager), std::vector<std::string>{"audio/slice_object_0"});
}

TEST_F(AudioManagerTest, ALoopSoundKeepsOneSourceThatStopsAndStartsAgain) {
    AudioManager* manager = MakeManager();
    RunFrames(1);
    manager->StartLoopSound("enemy_shoot");
    // This local hides the fixture's frame loop of the same name; RunFrames still uses the member.
    AudioSource* loop = manager->LoopSource("enemy_shoot");
    ASSERT_TRUE(loop);
    RunFrames(60);  // several times the clip's length
    EXPECT_TRUE(loop->IsPlaying());
    manager->StartLoopSound("enemy_shoot");
    // Starts are not counted: one stop ends the loop even though it was started twice.
    manager->StopLoopSound("enemy_shoot");
    EXPECT_FALSE(loop->IsPlaying());
    manager->StartLoopSound("enemy_shoot");
    EXPECT_TRUE(loop->IsPlaying());
    // The music's source and one for the loop: neither the repeated start nor the restart added
    // another.
    EXPECT_EQ(manager->GetComponents<AudioSource>().size(), 2u);
}

TEST_F(AudioManagerTest, EventsPlayTheirInterfaceSounds) {
    struct Case {
        std::shared_ptr<BaseEvents::BaseEvent> event;
        const char* sound;  // nullptr: none
    };
    // The rows come in contrasting groups. An opening message box picks its clip by the error flag
    // and a closing one is silent; a window sounds on opening and closing only if the event's
    // second flag is true.
    const Case cases[] = {
        {std::make_shared<BaseEvents::MessageBoxEvent>(true, true, 0), "audio/open_messagebox_error"},
        {std::make_shared<BaseEvents::MessageBoxEvent>(true, false, 0), "audio/open_messagebox_info"},
        {std::make_shared<BaseEvents::MessageBoxEvent>(false, true, 0), nullptr},
        {std::make_shared<BaseEvents::UIWindowStateEvent>(true, true, "ShopWindow", nullptr), "audio/open_window"},
        {std::make_shared<BaseEvents::UIWindowStateEvent>(false, true, "ShopWindow", nullptr),
         "audio/close_window_or_messagebox"},
        {std::make_shared<BaseEvents::UIWindowStateEvent>(true, false, "GameWindow", nullptr), nullptr},
        {std::make_shared<BaseEvents::SkinUnlockedEvent>(3, "shop"), "audio/skin_unlock"},
        {std::make_shared<BaseEvents::SkinEquippedEvent>(3), "audio/skin_equip"},
        {std::make_shared<BaseEvents::UIMessageBoxClickedEvent>(), nullptr},
    };
    AudioManager* manager = MakeManager();
    RunFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound ? c.sound : "none");
        EventManager::ProcessEventNow(*c.event);
        std::vector<std::string> expected;
        if (c.sound) expected.push_back(c.sound);
        // The whole list is compared, so an extra sound or one left over from the row before fails
        // too. A row without a sound expects an empty list.
        EXPECT_EQ(SoundsOn(*manager), expected);
        RunFrames(120);  // every interface sound is over by then
    }
}

TEST_F(AudioManagerTest, EmptyAndUnknownIdsAreIgnoredWithoutAWord) {
    AudioManager* manager = MakeManager();
    RunFrames(1);
    // Capturing starts after the first frame, so messages from start-up do not count.
    Engine::LogCapture log;
    for (const char* id : {"", "no_such_sound"}) {
        manager->PlaySound(id);
        manager->PlaySoundWithCooldown(id, 1.0f);
        manager->StartLoopSound(id);
        manager->StopLoopSound(id);
        EXPECT_FALSE(manager->GetSoundData(id));
    }
    // The one source is the music's, so none of the ignored calls left a source behind.
    EXPECT_EQ(manager->GetComponents<AudioSource>().size(), 1u);
    EXPECT_TRUE(log.Records().empty());
    // A known id is looked up as a counter-check: with a table that had failed to load, the
    // expectations above would pass as well.
    ASSERT_TRUE(manager->GetSoundData("won"));
    EXPECT_FLOAT_EQ(manager->GetSoundData("won")->m_volume, 0.9f);
}

TEST_F(AudioManagerTest, TheBaseManagerPlaysOnlyWithFocusAndTheGamesWithoutIt) {
    auto* base = MakeManager<Helpers::BaseAudioManager2D>();
    Engine::Application::SetFocused(false);
    base->PlaySound("button_click");
    EXPECT_EQ(base->OneShotSourceCount(), 0u);
    // The base manager is destroyed and a frame is run before the next one is built, so the two do
    // not overlap.
    Engine::Object::Destroy(base->GetGameObject());
    RunFrames(1);

    AudioManager* manager = MakeManager();
    // Focus is still off from the first half of the test, and that is the condition being checked
    // here.
    manager->PlaySound("button_click");
    EXPECT_EQ(manager->OneShotSourceCount(), 1u);
}

TEST_F(AudioManagerTest, ATableWithAnIdTwiceIsReportedAndTheFirstEntryPlays) {
    auto table = std::make_shared<Data::Configs::SoundTable>();
    // The two entries share an id but name different clips, so the clip that plays shows which
    // entry won.
    table->m_dataArray = {{"hit", {"audio/hit_protector"}, 0.3f}, {"hit", {"audio/won"}, 1.0f}};
    // Has to be open before the manager is made, because the duplicate is reported during its
    // creation, before any frame runs.
    Engine::LogCapture log;
    AudioManager* manager = MakeManager(table);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"hit\" twice"));
    manager->PlaySound("hit");
    EXPECT_EQ(SoundsOn(*manager), std::vector<std::string>{"audio/hit_protector"});
}

TEST_F(AudioManagerTest, ADestroyedManagerHearsNoMoreEvents) {
    AudioManager* manager = MakeManager();
    RunFrames(1);
    Engine::Object::Destroy(manager->GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(AudioManager::Instance());
    // No expectation follows these last two calls: they exercise the event and focus paths, where
    // a subscription left behind would run on a destroyed manager.
    EventManager::ProcessEventNow(BaseEvents::SkinUnlockedEvent(1, "shop"));
    Engine::Application::SetFocused(false);
}

}  // namespace
}  // namespace GameplayAudioTests
