#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/FrameLoop.h"
#include "engine/time/Time.h"
#include "flow/managers/LoadingPanel.h"

namespace ManagerTests {
namespace {

TEST(LoadingPanelTest, TurnsItsRootByItsAnglesTimesTheScaledFrameTime) {
    Engine::World::Reset();
    Engine::Time::Reset();
    {
        Engine::FrameLoop loop;
        Engine::GameObject* panel = Engine::GameObject::Create("LoadingPanel");
        Engine::GameObject* spinner = Engine::GameObject::Create("Spinner", panel->GetTransform());
        auto* loading = panel->AddComponent<Game::Managers::LoadingPanel>();
        loading->rotationRoot = spinner->GetTransform();

        // 15 frames of 1/60 s at 360 degrees a second: a quarter turn about z
        for (int i = 0; i < 15; ++i) loop.RunFrame();
        glm::quat expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
        EXPECT_NEAR(std::abs(glm::dot(spinner->GetTransform()->LocalRotation(), expected)), 1.0f, 1e-4f);

        // At half speed the next quarter takes twice as long
        Engine::Time::SetTimeScale(0.5f);
        for (int i = 0; i < 30; ++i) loop.RunFrame();
        expected = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
        EXPECT_NEAR(std::abs(glm::dot(spinner->GetTransform()->LocalRotation(), expected)), 1.0f, 1e-4f);
    }
    Engine::World::Reset();
    Engine::Time::Reset();
}

}  // namespace
}  // namespace ManagerTests
