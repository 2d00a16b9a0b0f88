/*
 * Gives audio tests a fresh engine in which time moves only when they ask for it. SetUp clears the
 * engine's static state and starts audio, and TearDown clears it again, so one test's objects,
 * events and clock do not reach the next. A test builds its manager with MakeManager, steps it
 * with RunFrames and reads the result through SoundsOn or the sources themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "core/config/SoundTable.h"
#include "core/save/ISettings.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

namespace GameplayAudioTests {

// The getters read public members, so a test flips a switch by plain assignment, even in the
// middle of a run. Nothing notifies the manager; it sees the change when it next asks.
class FakeSettings : public Game::Managers::ISettings {
public:
    bool sfx = true;
    bool music = true;
    bool vibration = true;
    bool IsSfxOn() const override { return sfx; }
    bool IsMusicOn() const override { return music; }
    bool IsVibrationOn() const override { return vibration; }
};

// The shipped assets, the dummy audio device and a virtual-clock frame loop of 1/60 s frames
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Routines::Reset();
        Engine::MainThread::Reset();
        Engine::World::Reset();
        Engine::Application::ResetForTests();
        Helpers::EventManager::ResetForTests();
        Engine::TypeRegistry::Reset();
        // The registry has just been emptied, so the table's type has to be registered again
        // before a manager can load its table.
        Engine::TypeRegistry::RegisterRecord<Data::Configs::SoundTable>("SoundTable");
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        // Must come before audio starts, as SDL reads the variable when it opens its driver. The
        // final 0 keeps a value already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // A failure here skips the test body, but TearDown still runs, then with a null loop,
        // which reset() accepts.
        ASSERT_TRUE(Engine::Audio::Init());
        loop = std::make_unique<Engine::FrameLoop>();
        Engine::Time::Reset();
    }

    void TearDown() override {
        // The world goes first, while the audio, assets and events its objects use are still up.
        Engine::World::Reset();
        Engine::Routines::Reset();
        Engine::MainThread::Reset();
        Helpers::EventManager::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::Audio::ResetForTests();
        Engine::Audio::Shutdown();
        Engine::Assets::ResetForTests();
        Engine::TypeRegistry::Reset();
        loop.reset();
        Engine::Time::Reset();
    }

    // Created as the first scene creates it, with the shipped table; its first frame has not run
    template <class Manager = Game::Managers::AudioManager>
    Manager* MakeManager(std::shared_ptr<const Data::Configs::SoundTable> table = nullptr) {
        // Stays open until the function returns, so the table and settings are assigned before the
        // scope closes.
        Engine::World::ConstructionScope scope;
        auto* manager = Engine::GameObject::Create("AudioManager")->AddComponent<Manager>();
        manager->m_soundTable = {"config/SoundTable"};
        if (table) manager->SetSoundTable(std::move(table));
        // For other manager types this call is not even compiled, so they need no SetSettings. The
        // pointer refers to a fixture member, which outlives the world reset in TearDown.
        if constexpr (std::is_same_v<Manager, Game::Managers::AudioManager>) manager->SetSettings(&settings);
        return manager;
    }

    // At 1/60 s a frame, 60 frames are one second of game time.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) loop->RunFrame();
    }

    // Addresses of the clips the manager's one-shot and looping sources hold, music aside
    static std::vector<std::string> SoundsOn(const Helpers::BaseAudioManager2D& manager) {
        std::vector<std::string> sounds;
        // Gives one entry per source, so a clip playing twice is listed twice.
        for (Engine::AudioSource* source : manager.GetComponents<Engine::AudioSource>())
            if (source != manager.MusicSource() && source->Clip()) sounds.push_back(source->Clip()->Name());
        return sounds;
    }

    std::unique_ptr<Engine::FrameLoop> loop;
    FakeSettings settings;
};

}  // namespace GameplayAudioTests
