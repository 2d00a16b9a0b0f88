#include <cstdlib>
#include <fstream>

#include "engine/platform/Log.h"
#include "tests/engine/audio/AudioFixture.h"

namespace AudioTests {
namespace {

using Engine::Audio;
using Engine::LogCapture;
using Engine::LogLevel;

TEST_F(AudioTest, OpensTheDummyDriverTheTestsAskFor) {
    EXPECT_TRUE(Audio::IsOpen());
    EXPECT_TRUE(Audio::IsDummy());
    EXPECT_GE(Audio::ChannelCount(), 32);
    EXPECT_TRUE(Audio::Init());  // a second call keeps the device
}

// An unusable driver stands for a machine with no sound: the engine picks dummy by itself
TEST_F(AudioTest, FallsBackToTheDummyDriverAndSaysSoOnce) {
    Audio::Shutdown();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string restore = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    bool opened = Audio::Init();
    Audio::Shutdown();
    bool reopened = Audio::Init();
    if (restore.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", restore.c_str(), 1);

    EXPECT_TRUE(opened);
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(Audio::IsDummy());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dummy driver"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AudioTest, ReadsAClipsLengthAndFormatByAddressOnce) {
    auto clip = Audio::LoadClip("audio/short");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "audio/short");
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-4f);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(Audio::LoadClip("audio/short"), clip);
}

TEST_F(AudioTest, MissingOrBrokenClipsAreReportedOnceAndReadAsNone) {
    std::ofstream(Root() / "audio/broken.wav") << "RIFF, but not really";
    Engine::Assets::SetRoot(Root().string());
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Audio::LoadClip("audio/nowhere"));
        EXPECT_FALSE(Audio::LoadClip("audio/broken"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No sound clip at \"audio/nowhere\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.wav"));
}

}  // namespace
}  // namespace AudioTests
