#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "gameplay/pickups/WorldText.h"
#include "tests/support/GameReset.h"

namespace PickupTests {
namespace {

using Game::Pickups::WorldText;

// A camera turned a little off the text's axis, and a label in front of it
class WorldTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->GetTransform()->SetPositionAndRotation({1, 2, -6}, Engine::Math::Euler(10, -8, 0));
        camera = eye->AddComponent<Engine::Camera>();
        Engine::GameObject* object = Engine::GameObject::Create("Label");
        object->GetTransform()->SetPosition({0, 1, 2});
        label = object->AddComponent<WorldText>();
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    Engine::CameraView View() const { return Engine::CameraView::From(*camera, 540, 960); }

    Engine::DrawList Draw() {
        Engine::DrawList list;
        label->Submit(View(), list);
        return list;
    }

    Engine::Camera* camera = nullptr;
    WorldText* label = nullptr;
};

TEST_F(WorldTextTest, TheNumberFacesTheCameraCentredOnItsObjectAtItsHeight) {
    label->SetNumber(-12);
    label->SetHeight(0.5f);
    Engine::DrawList list = Draw();
    const auto& vertices = list.DynamicVertices();
    const auto& indices = list.DynamicIndices();
    ASSERT_FALSE(indices.empty());
    ASSERT_EQ(list.ItemCount(), 1u) << "one draw for outline and fill";

    Engine::CameraView view = View();
    glm::vec3 centre = label->GetTransform()->Position();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Engine::DynamicVertex& v : vertices) {
        glm::vec3 offset = v.position - centre;
        EXPECT_NEAR(glm::dot(offset, view.forward), 0.0f, 1e-4f) << "in the plane facing the camera";
        glm::vec2 planar(glm::dot(offset, view.right), glm::dot(offset, view.up));
        lo = glm::min(lo, planar);
        hi = glm::max(hi, planar);
    }
    // Centred, digits 0.5 tall (the outline adds a little round them)
    EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-3f);
    EXPECT_NEAR(lo.y + hi.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, label->Size().y + 2 * 0.6f * 0.5f / 7.0f, 1e-3f);
    EXPECT_NEAR(label->Size().y, 0.5f, 1e-4f);
    EXPECT_GT(label->Size().x, label->Size().y) << "three characters are wider than tall";

    // Every triangle turns its front to the camera
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                  c = vertices[indices[i + 2]].position;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), view.position - a), 0.0f);
    }
}

TEST_F(WorldTextTest, TheObjectsScaleScalesItAndEmptyTextDrawsNothing) {
    label->SetText("7");
    auto width = [&] {
        Engine::DrawList list = Draw();
        Engine::CameraView view = View();
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : list.DynamicVertices()) {
            float x = glm::dot(v.position - label->GetTransform()->Position(), view.right);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return hi - lo;
    };
    float base = width();
    label->GetTransform()->SetLocalScale(glm::vec3(1.5f));
    EXPECT_NEAR(width(), base * 1.5f, 1e-4f);

    label->SetText("");
    EXPECT_TRUE(Draw().DynamicIndices().empty());
    EXPECT_EQ(label->Size(), glm::vec2(0.0f));

    // Behind the camera: culled
    label->SetText("3");
    label->GetTransform()->SetPosition({1, 2, -20});
    EXPECT_TRUE(Draw().DynamicIndices().empty());
}

}  // namespace
}  // namespace PickupTests
