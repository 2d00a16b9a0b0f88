#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/pool/PoolComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/routine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "tests/support/EngineReset.h"

namespace PoolTests {

// Counts creation steps, to tell a sleeping copy from a lent one
class Awakened : public Engine::Behaviour {
public:
    static inline int count = 0;

protected:
    void Awake() override { ++count; }
};

// A virtual-clock frame loop and a scratch asset folder holding "pool/Coin": a root turned
// 90 degrees about y and scaled by 2, with one child
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngineState();
        Helpers::RegisterPoolComponents();
        Engine::TypeRegistry::RegisterComponent<Awakened>("Awakened");
        Awakened::count = 0;
        m_root = TestSupport::FreshScratchFolder("slashway-pool-");
        std::filesystem::create_directories(m_root / "pool");
        std::ofstream(m_root / "pool/Coin.json") << R"({"kind": "template", "root": {
            "name": "Coin", "rotation": [0, 90, 0], "scale": [2, 2, 2],
            "components": [{"type": "Awakened"}],
            "children": [{"name": "Shine"}]}})";
        Engine::Assets::SetRoot(m_root.string());
        loop = std::make_unique<Engine::FrameLoop>();
    }

    void TearDown() override {
        TestSupport::ResetEngineState();
        loop.reset();
        std::filesystem::remove_all(m_root);
    }

    void RunFor(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) loop->RunFrame();
    }

    std::unique_ptr<Engine::FrameLoop> loop;

private:
    std::filesystem::path m_root;
};

}  // namespace PoolTests
