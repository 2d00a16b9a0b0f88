#pragma once

#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/spline/Spline.h"
#include "tests/support/GameReset.h"

namespace SceneryTests {

// A fresh world with one path: an S-bend over a small hill, about 60 m long
class SceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        path = MakePath({{0, 0, 0}, {0, 0, 12}, {4, 1.5f, 30}, {-3, 3.0f, 46}, {0, 1.0f, 60}});
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    static Engine::Spline* MakePath(const std::vector<glm::vec3>& points, const char* name = "Path") {
        Engine::Spline* spline = Engine::GameObject::Create(name)->AddComponent<Engine::Spline>();
        std::vector<Engine::SplineNode> nodes;
        for (const glm::vec3& p : points) nodes.push_back({p});
        spline->SetNodes(std::move(nodes));
        return spline;
    }

    // The nearest point of the path, found on a fine walk along it
    struct Nearest {
        float distance = std::numeric_limits<float>::max();  // metres from the point
        float along = 0.0f;                                  // metres along the path
        Engine::CurveSample sample;
    };
    Nearest NearestOnPath(const glm::vec3& point) {
        constexpr float kStep = 0.05f;
        if (m_walk.empty())
            for (float d = 0.0f; d <= path->Length() + kStep * 0.5f; d += kStep)
                m_walk.push_back(path->GetSampleAtDistance(d));
        Nearest best;
        for (size_t i = 0; i < m_walk.size(); ++i) {
            float distance = glm::length(point - m_walk[i].location);
            if (distance < best.distance) best = {distance, float(i) * kStep, m_walk[i]};
        }
        return best;
    }

    Engine::Spline* path = nullptr;

private:
    std::vector<Engine::CurveSample> m_walk;
};

}  // namespace SceneryTests
