#pragma once

// What every fixture that runs game code resets around a case, so no singleton carries
// state from one case into the next
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/EventManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

namespace TestSupport {

inline void ResetEngineState() {
    Engine::Routines::Reset();
    Engine::World::Reset();
    Engine::MainThread::Reset();
    Helpers::EventManager::ResetForTests();
    Engine::Assets::ResetForTests();
    Engine::TypeRegistry::Reset();
    Engine::Time::Reset();
}

// An empty folder of the current case's own, so parallel runs never share files
inline std::filesystem::path FreshScratchFolder(const std::string& prefix) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace TestSupport
