#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "tests/engine/render/OffscreenPicture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace UiTests {
namespace {

using Engine::Color;

// The UI drawn off-screen over a black camera image, 108 x 192 pixels (a tenth of the
// reference screen, so one pixel is ten canvas units)
class UiPictureTest : public UiTest, protected RenderTests::OffscreenPicture<108, 192> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!Open(false)) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        Engine::GameObject* go = Engine::GameObject::Create("Camera");
        auto* camera = go->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black);
    }
    void TearDown() override {
        UiTest::TearDown();
        Close();
    }
    // The image with rows from the top; y given from the bottom as the UI counts it
    static Engine::Color32 At(const Engine::Image& image, int x, int yFromBottom) {
        return image.At(x, image.height - 1 - yFromBottom);
    }
};

TEST_F(UiPictureTest, ImagesDrawInSiblingOrderInsideTheirMasks) {
    Engine::Canvas* canvas = MakeCanvas();
    EXPECT_NEAR(canvas->ScaleFactor(), 0.1f, 1e-4f) << "the screen is the picture's size";
    MakeImage(canvas, {0, 0}, {800, 800}, Color(1, 0, 0, 1), "Red");
    // Half transparent green over the red's right half
    MakeImage(canvas, {200, 0}, {400, 800}, Color(0, 1, 0, 0.5f), "Green");
    Engine::UiImage* viewport = MakeImage(canvas, {0, -700}, {400, 200}, Color(0, 0, 1, 1), "Viewport");
    viewport->GetGameObject()->AddComponent<Engine::Mask>();
    MakeImage(viewport, {0, 0}, {1000, 100}, Color::White, "Wide");
    auto atlas = std::make_shared<Engine::Texture>(2, 1,
                                                   std::vector<Engine::Color32>{Engine::Color32(255, 255, 0, 255),
                                                                                Engine::Color32(0, 255, 255, 255)});
    atlas->SetFilter(Engine::FilterMode::Point);
    Engine::UiImage* sprite = MakeImage(canvas, {0, 700}, {400, 200}, Color::White, "Sprite");
    sprite->SetSprite(std::make_shared<Engine::Sprite>(atlas, Engine::Rect(1, 0, 1, 1)));  // the cyan texel
    Frame();
    Engine::Image image = Draw();

    Engine::Color32 red = At(image, 34, 96), mixed = At(image, 74, 96);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 15);
    EXPECT_NEAR(mixed.r, 128, 8);
    EXPECT_NEAR(mixed.g, 128, 8);
    EXPECT_LT(At(image, 4, 96).r, 10);  // outside everything: the camera's black
    // The wide white bar shows only inside the blue viewport
    EXPECT_GT(At(image, 54, 26).b, 240);
    EXPECT_GT(At(image, 54, 26).r, 240);
    EXPECT_LT(At(image, 30, 26).r, 10);
    EXPECT_LT(At(image, 80, 26).r, 10);
    Engine::Color32 cyan = At(image, 54, 166);
    EXPECT_LT(cyan.r, 15);
    EXPECT_GT(cyan.g, 240);
    EXPECT_GT(cyan.b, 240);
    // Before the mask, inside it, after it
    EXPECT_EQ(graphics->ScreenStats().drawCalls, 3);
}

// A live preview: a camera draws into a render texture that a raw image shows
TEST_F(UiPictureTest, RawImageShowsWhatACameraDrewIntoItsTexture) {
    auto preview = std::make_shared<Engine::RenderTexture>(32, 32, true, "Preview");
    Engine::GameObject* go = Engine::GameObject::Create("PreviewCamera");
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0, 1, 0, 1));
    camera->SetTargetTexture(preview);
    Engine::Canvas* canvas = MakeCanvas();
    auto* raw = MakeRect(canvas, {0, 0}, {400, 400})->GetGameObject()->AddComponent<Engine::RawImage>();
    raw->SetTexture(preview);
    Frame();
    Engine::Image image = Draw();
    Engine::Color32 c = At(image, 54, 96);
    EXPECT_LT(c.r, 10);
    EXPECT_GT(c.g, 245);
    EXPECT_LT(At(image, 20, 96).g, 10);  // outside it, the screen camera's black
}

// The scene may be drawn smaller and scaled up; the interface keeps the screen's own pixels
TEST_F(UiPictureTest, InterfaceStaysSharpWhateverTheSceneScale) {
    graphics->SetQuality(Engine::RenderQuality::Low);
    ASSERT_LT(graphics->CurrentQuality().renderScale, 1.0f);
    Engine::Canvas* canvas = MakeCanvas();
    MakeImage(canvas, {0, 0}, {400, 400}, Color(1, 1, 1, 1));
    Frame();
    Engine::Image image = Draw();
    // Edges on whole pixels (34 and 74 across): no blur on either side of them
    EXPECT_EQ(At(image, 34, 96).r, 255);
    EXPECT_EQ(At(image, 73, 96).r, 255);
    EXPECT_EQ(At(image, 33, 96).r, 0);
    EXPECT_EQ(At(image, 74, 96).r, 0);
}

TEST_F(UiPictureTest, TextIsInkedWhereItsLayoutSaysAndFollowsItsColour) {
    Engine::Canvas* canvas = MakeCanvas();
    auto* text = MakeRect(canvas, {0, 0}, {1000, 200})->GetGameObject()->AddComponent<Engine::Text>();
    text->SetText("WW");
    text->SetFontSize(120.0f);
    text->SetColor(Color(1, 1, 0, 1));
    Frame();
    Engine::Image image = Draw();
    const Engine::TextLayoutResult& layout = text->LastLayout();
    ASSERT_FALSE(layout.quads.empty());
    // The middle of the first glyph's box, from the rectangle's top left in canvas units
    glm::vec2 glyph = (layout.quads[0].min + layout.quads[0].max) * 0.5f;
    int x = int((40.0f + glyph.x) / 10.0f), yFromTop = int((860.0f + glyph.y) / 10.0f);
    int inked = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            Engine::Color32 c = image.At(x + dx, yFromTop + dy);
            if (c.r > 128 && c.g > 128 && c.b < 64) ++inked;
        }
    EXPECT_GT(inked, 3);
    // Far from any glyph nothing is inked
    EXPECT_LT(image.At(2, 2).r, 10);
}

// A glyph page first uploaded in the middle of the frame's draws must not take the place of the
// colour texture the previous draw left bound: the masked sprite, drawn with the text's new page,
// shows its own texel
TEST_F(UiPictureTest, AGlyphPageUploadedMidFrameLeavesTheSpritesTextureBound) {
    Engine::Canvas* canvas = MakeCanvas();
    auto texture =
        std::make_shared<Engine::Texture>(1, 1, std::vector<Engine::Color32>{Engine::Color32(0, 255, 255, 255)});
    texture->SetFilter(Engine::FilterMode::Point);
    auto cyan = std::make_shared<Engine::Sprite>(texture, Engine::Rect(0, 0, 1, 1));
    MakeImage(canvas, {0, 700}, {400, 200}, Color::White, "Before")->SetSprite(cyan);
    Engine::UiImage* viewport = MakeImage(canvas, {0, -500}, {600, 400}, Color(0, 0, 1, 1), "Viewport");
    viewport->GetGameObject()->AddComponent<Engine::Mask>();
    MakeImage(viewport, {-150, 0}, {200, 200}, Color::White, "Inside")->SetSprite(cyan);
    auto* text = MakeRect(viewport, {150, 0}, {300, 200})->GetGameObject()->AddComponent<Engine::Text>();
    text->SetText("Ag");
    text->SetFontSize(80.0f);
    Frame();
    Engine::Image image = Draw();

    Engine::Color32 before = At(image, 54, 166), inside = At(image, 39, 46);
    EXPECT_GT(before.g, 240);
    EXPECT_LT(inside.r, 15);
    EXPECT_GT(inside.g, 240);
    EXPECT_GT(inside.b, 240);
}

}  // namespace
}  // namespace UiTests
