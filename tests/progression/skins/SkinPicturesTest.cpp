#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/sword/SwordSkinComponent.h"
#include "progression/skins/SkinPreviewCamera.h"
#include "progression/skins/SkinPreviewObject.h"
#include "tests/engine/render/OffscreenPicture.h"
#include "tests/progression/skins/SkinFixture.h"

namespace SkinTests {
namespace {

// Draws off-screen (see OffscreenPicture); a case skips when the machine has no GL at all
class SkinPictureTest : public SkinWorldTest, protected RenderTests::OffscreenPicture<180, 320> {
protected:
    void SetUp() override {
        SkinWorldTest::SetUp();
        if (!Open(false)) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        Engine::GameObject* sun = Engine::GameObject::Create("Sun");
        sun->GetTransform()->SetEulerAngles({40.0f, -30.0f, 0.0f});
        sun->AddComponent<Engine::Light>();
    }
    void TearDown() override {
        SkinWorldTest::TearDown();
        Close();
    }

    // The first-person view the sword is held in
    Engine::Camera* MainCamera() {
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->SetNearClipPlane(0.05f);
        return camera;
    }

    // The screen rectangle that a world box covers, clipped to the picture (x, y from the top left)
    struct Rect {
        int x0 = kWidth, y0 = kHeight, x1 = 0, y1 = 0;
        void Add(const Engine::Camera& camera, const Engine::Bounds& box) {
            for (int corner = 0; corner < 8; ++corner) {
                glm::vec3 p =
                    box.center + box.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
                glm::vec3 s = camera.WorldToScreenPoint(p);
                x0 = std::min(x0, std::max(int(std::floor(s.x)), 0));
                x1 = std::max(x1, std::min(int(std::ceil(s.x)), kWidth));
                y0 = std::min(y0, std::max(kHeight - int(std::ceil(s.y)), 0));
                y1 = std::max(y1, std::min(kHeight - int(std::floor(s.y)), kHeight));
            }
        }
        int Area() const { return std::max(x1 - x0, 0) * std::max(y1 - y0, 0); }
    };

    // Pixels of the rectangle whose colour differs clearly between the two pictures
    static int Changed(const Engine::Image& a, const Engine::Image& b, const Rect& r) {
        int changed = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                Engine::Color32 p = a.At(x, y), q = b.At(x, y);
                int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                changed += d > 40;
            }
        return changed;
    }

    static Engine::Bounds ShownBlade(const Game::Players::SwordSkinComponent& display) {
        for (Engine::Transform* model : display.m_swordSkinsParent->Children())
            if (model->GetGameObject()->ActiveSelf())
                if (auto* renderer = model->GetGameObject()->GetComponent<Engine::MeshRenderer>())
                    return renderer->WorldBounds();
        ADD_FAILURE() << "no blade shown";
        return {};
    }
};

TEST_F(SkinPictureTest, EquippingAnotherSwordSkinChangesTheBladeInTheNextFramesPicture) {
    Engine::Camera* camera = MainCamera();
    Engine::GameObject* sword = Place("templates/Sword", camera->GetTransform());
    ASSERT_NE(sword, nullptr);
    auto* display = sword->GetComponent<Game::Players::SwordSkinComponent>();
    Frames(2);
    const Engine::Image katana = Draw();
    Rect blade;
    blade.Add(*camera, ShownBlade(*display));
    Frame();
    const Engine::Image katanaAgain = Draw();

    Unlock("Cleaver");
    ASSERT_TRUE(skinSystem->EquipSkin(Index("Cleaver")));
    Frame();
    const Engine::Image cleaver = Draw();
    blade.Add(*camera, ShownBlade(*display));
    ASSERT_GT(blade.Area(), kWidth * kHeight / 50) << "the blade is on the picture";

    EXPECT_EQ(Changed(katana, katanaAgain, blade), 0) << "a still sword draws the same picture";
    // The cleaver's blade is several times as wide as the katana's
    EXPECT_GT(Changed(katana, cleaver, blade), blade.Area() / 10);
}

TEST_F(SkinPictureTest, ThePreviewCameraDrawsTheSelectedSkinIntoItsImageWhileTheShopIsOpen) {
    MainCamera();
    Engine::GameObject* stage = Place("skins/SkinSystem");
    ASSERT_NE(stage, nullptr);
    auto* shipped = stage->GetComponent<Game::Skins::SkinSystem>();
    auto* preview = shipped->m_skinPreviewCamera->GetComponent<Game::Skins::SkinPreviewCamera>();
    ASSERT_NE(preview, nullptr);

    // The preview's image, stretched over the picture
    auto drawPreview = [&] {
        graphics->Render();
        Engine::Graphics::Blit(*preview->Texture(), graphics->FrameTarget());
        return graphics->Capture().value_or(Engine::Image{});
    };
    // The image is opaque: the model is what differs from the camera's background
    const Engine::Color32 background(preview->GetCamera()->BackgroundColor());
    struct Coverage {
        double share = 0.0;
        Engine::Color mean;
    };
    auto coverage = [background](const Engine::Image& image) {
        Coverage c;
        size_t covered = 0;
        Engine::Color sum(0, 0, 0, 0);
        for (const Engine::Color32& p : image.pixels) {
            int d =
                std::max({std::abs(p.r - background.r), std::abs(p.g - background.g), std::abs(p.b - background.b)});
            if (d <= 30) continue;
            ++covered;
            sum = sum + Engine::Color(p);
        }
        c.share = double(covered) / double(std::max<size_t>(image.pixels.size(), 1));
        if (covered) c.mean = sum / float(covered);
        return c;
    };

    skinSystem->SetIsSkinUIActive(true);
    skinSystem->SetSelectedSkinIndex(Index("Dragon Fang"));
    Frames(3);
    ASSERT_TRUE(preview->Texture());
    const Coverage fang = coverage(drawPreview());
    EXPECT_GT(fang.share, 0.01) << "the model is on the preview's image";
    EXPECT_LT(fang.share, 0.6) << "and the background is clear";
    EXPECT_GT(fang.mean.r, fang.mean.g + 0.15f) << "a red blade";

    // With the shop shut the camera draws nothing, so the image keeps its last picture
    skinSystem->SetIsSkinUIActive(false);
    skinSystem->SetSelectedSkinIndex(Index("Jade Dao"));
    Frames(2);
    const Coverage shut = coverage(drawPreview());
    EXPECT_NEAR(shut.share, fang.share, 0.01);
    skinSystem->SetIsSkinUIActive(true);
    Frame();
    const Coverage jade = coverage(drawPreview());
    EXPECT_GT(jade.mean.g, jade.mean.r + 0.1f) << "a green blade once the shop opens again";
}

}  // namespace
}  // namespace SkinTests
