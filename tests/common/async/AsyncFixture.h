#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "engine/time/Time.h"

// Frames on a virtual clock of 60 frames per second: waits of seconds run in microseconds
class AsyncFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        loop.reset();  // first: a loop going away hands time back to the wall clock
        Engine::Routines::Reset();
        Engine::MainThread::Reset();
        Engine::World::Reset();
        Engine::Time::Reset();
        loop = std::make_unique<Engine::FrameLoop>();
    }
    void TearDown() override {
        Engine::Routines::Reset();
        Engine::World::Reset();
        Engine::MainThread::Reset();
        loop.reset();
        Engine::Time::Reset();
    }

    double Now() const { return Engine::Time::RealtimeSinceStartupAsDouble(); }

    // Runs frames until the task has finished (at most `maxFrames`); returns the frames run
    template <class T>
    int RunUntilDone(const Engine::Task<T>& task, int maxFrames = 10000) {
        int frames = 0;
        while (!task.IsCompleted() && frames < maxFrames) {
            loop->RunFrame();
            ++frames;
        }
        return frames;
    }

    std::unique_ptr<Engine::FrameLoop> loop;
};
