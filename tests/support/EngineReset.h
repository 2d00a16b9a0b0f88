#pragma once

// What every fixture that runs game code resets around a case, so no singleton carries
// state from one case into the next
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "tests/support/ScratchFolder.h"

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

}  // namespace TestSupport
