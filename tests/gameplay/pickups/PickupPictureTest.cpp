#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/pickups/WorldText.h"
#include "tests/engine/render/OffscreenPicture.h"
#include "tests/gameplay/pickups/PickupFixture.h"

namespace PickupTests {
namespace {

using Engine::Color;

// The shipped pickups and a numbered target drawn off-screen in front of a black sky; skipped
// where the machine has no GL
class PickupPictureTest : public PickupTest, protected RenderTests::OffscreenPicture<180, 320> {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        Engine::RenderSettings::Reset();
        if (!Open()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        PlaceLevel();
        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 1.5f, -3});
        camera = eye->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black);
        Engine::GameObject* sun = Engine::GameObject::Create("Sun");
        sun->GetTransform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Engine::Light>();
    }
    void TearDown() override {
        Close();
        Engine::RenderSettings::Reset();
        PickupTest::TearDown();
    }

    // Pixels in a square round the screen point of `world`
    Color Around(const Engine::Image& image, const glm::vec3& world, int half) const {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        int x = int(screen.x), y = kHeight - 1 - int(screen.y);
        return image.Average(x - half, y - half, 2 * half + 1, 2 * half + 1);
    }

    Engine::Camera* camera = nullptr;
};

TEST_F(PickupPictureTest, TheFloatingNumberAndTheCoinShowWhereTheyStand) {
    const glm::vec3 number(0.8f, 2.2f, 2.0f), coin(-0.8f, 1.0f, 2.0f);
    Engine::GameObject* target = PlaceJson(R"({"kind": "template", "root": {"name": "Target",
        "components": [{"type": "HealthComponent", "fields": {"m_maxHealth": 8}}],
        "children": [{"name": "Number", "components": [{"type": "WorldText", "fields": {"m_height": 0.6}}]}]}})");
    target->GetTransform()->Find("Number")->SetPosition(number);
    PlaceShipped("templates/pickups/Coin", coin);
    Frames(1);

    Engine::Image image = Draw();
    // "8" in white over its dark outline; the sky round it stays black
    Color digit = Around(image, number, 10);
    EXPECT_GT(digit.r + digit.g + digit.b, 0.5f) << "white strokes of the number";
    EXPECT_LT(Around(image, number + glm::vec3(0.9f, 0, 0), 4).r, 0.05f);
    // The coin reads as gold: red over blue
    Color gold = Around(image, coin, 6);
    EXPECT_GT(gold.r, 0.3f);
    EXPECT_GT(gold.r, gold.b * 1.8f);

    // Taking a hit rewrites it: "7" lights fewer pixels than "8"
    target->GetComponent<Game::Pickups::HealthComponent>()->TakeDamage(1);
    Frames(int(Game::Pickups::HealthComponent::LifeDisplayPunchDuration / kFrame) + 2);
    Color seven = Around(Draw(), number, 10);
    EXPECT_LT(seven.r + seven.g + seven.b, digit.r + digit.g + digit.b);
}

}  // namespace
}  // namespace PickupTests
