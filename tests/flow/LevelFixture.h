#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/spline/SplineComponents.h"
#include "engine/time/Time.h"
#include "flow/levels/LevelComponents.h"
#include "flow/levels/LevelPrefabNameBuilder.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace FlowTests {

// Counts creation steps of the levels it sits on
class AwakeCounter : public Engine::Behaviour {
public:
    static inline int count = 0;

protected:
    void Awake() override { ++count; }
};

// Engine state reset around each case, the level components registered, a virtual-clock
// frame loop, and a scratch asset folder that a case fills before it mounts it
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Game::Levels::RegisterLevelComponents();
        Engine::RegisterSplineComponents();
        Engine::TypeRegistry::RegisterComponent<AwakeCounter>("AwakeCounter");
        AwakeCounter::count = 0;
        root = TestSupport::FreshScratchFolder("slashway-levels-");
        loop = std::make_unique<Engine::FrameLoop>();
    }

    void TearDown() override {
        TestSupport::ResetGameState();
        loop.reset();
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // A level root with a ScenePrefabBase, an AwakeCounter and two plain children
    void WriteLevel(const std::string& address) {
        std::string name = address.substr(address.rfind('/') + 1);
        Write(address + ".json", R"({"kind": "template", "root": {"name": ")" + name + R"(",
            "components": [{"type": "ScenePrefabBase"}, {"type": "AwakeCounter"}],
            "children": [{"name": "Path"}, {"name": "Finish", "position": [0, 0, 30]}]}})");
    }

    // Call once the files are written: the catalogue is scanned once
    void Mount() { Engine::Assets::SetRoot(root.string()); }

    // Frames until the task ends; a load that never ends fails the case instead of hanging it
    template <class T>
    void RunUntilDone(const Engine::Task<T>& task, int maxFrames = 20) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) loop->RunFrame();
        ASSERT_TRUE(task.IsCompleted()) << "the load did not finish in " << maxFrames << " frames";
    }

    std::filesystem::path root;
    std::unique_ptr<Engine::FrameLoop> loop;
};

}  // namespace FlowTests
