#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"

namespace EffectTests {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Time::Reset();
        Engine::RenderSettings::Reset();
    }
    void TearDown() override {
        Engine::World::Reset();
        Engine::Time::Reset();
        Engine::RenderSettings::Reset();
    }

    // One frame with `steps` fixed steps, in the frame loop's order
    static void Frame(float deltaTime, int steps = 0) {
        Engine::Time::BeginFrame(deltaTime);
        Engine::World::RunStartPass();
        for (int i = 0; i < steps; ++i) {
            Engine::Time::BeginFixedStep();
            Engine::World::RunFixedUpdate();
            Engine::Time::EndFixedStep();
        }
        Engine::World::RunStartPass();
        Engine::World::RunUpdate();
        Engine::World::RunLateUpdate();
        Engine::World::EndFrame();
    }

    // Frames of at most a quarter second: longer ones are cut to the engine's maximum frame time
    static void RunFor(float seconds) {
        for (; seconds > 1e-6f; seconds -= 0.25f) Frame(std::min(seconds, 0.25f));
    }
};

}  // namespace EffectTests
