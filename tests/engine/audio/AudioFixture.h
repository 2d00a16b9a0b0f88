#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "tests/support/ScratchFolder.h"

namespace AudioTests {

// A mono 16-bit PCM WAV file of a quiet tone
inline void WriteTone(const std::filesystem::path& path, double seconds, int frequency = 8000) {
    auto frames = uint32_t(seconds * frequency);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i) samples[i] = int16_t(3000.0 * std::sin(i * 0.3));
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    uint32_t dataBytes = frames * 2;
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, uint32_t(frequency));
    put32(out, uint32_t(frequency) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(dataBytes));
}

// The device on the dummy driver, a virtual clock, and a scratch asset folder with
// "audio/short" (0.5 s) and "audio/long" (5 s, longer than any test takes on the wall clock)
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Time::SetClock(&clock);
        Engine::Time::Reset();
        m_root = TestSupport::FreshScratchFolder("slashway-audio-");
        std::filesystem::create_directories(m_root / "audio");
        WriteTone(m_root / "audio/short.wav", 0.5);
        WriteTone(m_root / "audio/long.wav", 5.0);
        Engine::Assets::SetRoot(m_root.string());
        // The device the tests expect, where the environment has not chosen one
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(Engine::Audio::Init());
    }

    void TearDown() override {
        Engine::World::Reset();
        Engine::Audio::ResetForTests();
        Engine::Audio::Shutdown();
        Engine::Assets::ResetForTests();
        Engine::Time::SetClock(nullptr);
        Engine::Time::Reset();
        std::filesystem::remove_all(m_root);
    }

    const std::filesystem::path& Root() const { return m_root; }

    Engine::VirtualClock clock;

private:
    std::filesystem::path m_root;
};

}  // namespace AudioTests
