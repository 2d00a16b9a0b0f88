#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/config/SlowMotionConfig.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"

namespace TimeScaleTests {

constexpr double kFrame = 1.0 / 60.0;

// A frame loop on the virtual clock (1/60 s frames) and a time-scale manager whose default
// episode rises in a straight line from 0.2 to 1 over 1 s, capped below progress 0.1
class TimeScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Routines::Reset();
        Engine::MainThread::Reset();
        Engine::World::Reset();
        Engine::Application::ResetForTests();
        loop = std::make_unique<Engine::FrameLoop>();
        Engine::Time::Reset();
        auto config = std::make_shared<Data::Configs::SlowMotionConfig>();
        config->duration = 1.0f;
        config->smallerTimeScaleThreshold = 0.1f;
        config->defaultSlowMotion = Engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
        this->config = config;
        manager = MakeManager();
    }

    void TearDown() override {
        Engine::World::Reset();
        Engine::Routines::Reset();
        Engine::MainThread::Reset();
        Engine::Application::ResetForTests();
        loop.reset();
        Engine::Time::Reset();
    }

    Helpers::TimeScaleManager* MakeManager() {
        Engine::World::ConstructionScope scope;
        auto* created = Engine::GameObject::Create("TimeScaleManager")->AddComponent<Helpers::TimeScaleManager>();
        created->SetSlowMotionConfig(config);
        return created;
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) loop->RunFrame();
    }

    std::unique_ptr<Engine::FrameLoop> loop;
    std::shared_ptr<Data::Configs::SlowMotionConfig> config;
    Helpers::TimeScaleManager* manager = nullptr;
};

}  // namespace TimeScaleTests
