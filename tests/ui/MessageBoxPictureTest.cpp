#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "core/data/MessageBoxResponse.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TextLayout.h"
#include "tests/support/EngineReset.h"
#include "tools/uigallery/UIGallery.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/MessageBoxWindow.h"

namespace {

using Data::Enums::MessageBoxResponse;

// Screen pixels (origin at the top left of the picture) of a rectangle given in a text's
// layout space: canvas units from its rectangle's top left, y down
struct PixelBox {
    int x0, y0, x1, y1;
    PixelBox Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

PixelBox ToPixels(const Engine::Text& text, glm::vec2 min, glm::vec2 max, int screenHeight) {
    glm::vec3 corners[4];
    text.GetRectTransform()->GetWorldCorners(corners);
    glm::vec3 topLeft = corners[1];
    float scale = (corners[2].x - corners[1].x) / std::max(text.GetRectTransform()->GetRect().width, 1e-3f);
    auto row = [&](float y) { return screenHeight - (topLeft.y - y * scale); };
    return {int(std::floor(topLeft.x + min.x * scale)), int(std::floor(row(min.y))),
            int(std::ceil(topLeft.x + max.x * scale)), int(std::ceil(row(max.y)))};
}

bool Near(const Engine::Color32& pixel, const Engine::Color& colour) {
    Engine::Color32 c(colour);
    return std::abs(int(pixel.r) - c.r) + std::abs(int(pixel.g) - c.g) + std::abs(int(pixel.b) - c.b) < 90;
}

struct Ink {
    int inside = 0, insideTotal = 0;
    int stray = 0, strayTotal = 0;
};

// Pixels of the text's colour inside what its layout says is inked, and outside it within its
// own rectangle
Ink Measure(const Engine::Image& picture, const Engine::Text& text) {
    const Engine::TextLayoutResult& layout = text.LastLayout();
    PixelBox ink = ToPixels(text, layout.inkMin, layout.inkMax, picture.height);
    PixelBox own = ToPixels(text, {0, 0}, text.GetRectTransform()->GetRect().Size(), picture.height);
    PixelBox halo = ink.Grown(3);
    Ink result;
    for (int y = std::max(0, own.y0); y < std::min(picture.height, own.y1); ++y)
        for (int x = std::max(0, own.x0); x < std::min(picture.width, own.x1); ++x) {
            bool coloured = Near(picture.At(x, y), text.GetColor());
            if (ink.Contains(x, y)) {
                ++result.insideTotal;
                result.inside += coloured;
            } else if (!halo.Contains(x, y)) {
                ++result.strayTotal;
                result.stray += coloured;
            }
        }
    return result;
}

class MessageBoxPictureTest : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        fontsLoaded = Engine::TextEngine::Instance().LoadFonts(std::string(SLASHWAY_PROJECT_ASSETS) + "/fonts");
    }
    void SetUp() override {
        TestSupport::ResetEngineState();
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Slashway::RegisterGameTypes();
    }
    void TearDown() override {
        stage.reset();
        TestSupport::ResetEngineState();
        Engine::Screen::ResetForTests();
    }
    static inline bool fontsLoaded = false;
    std::unique_ptr<UIGallery::Stage> stage;
};

// The quit question over the sample window, and the same box in Chinese, Hindi and Thai: every
// text is drawn where its layout says, nothing strays outside it, and the box stays inside the
// safe area
TEST_P(MessageBoxPictureTest, TheBoxDrawsEveryTextItsLayoutInks) {
    const UIGallery::ScreenSize& size = UIGallery::ScreenSizes()[GetParam()];
    ASSERT_TRUE(fontsLoaded);
    for (const char* sceneName : {"MessageBox-Quit", "MessageBox-Scripts"}) {
        SCOPED_TRACE(std::string(sceneName) + " at " + size.name);
        stage = UIGallery::Stage::Open(size);
        if (!stage) GTEST_SKIP() << "no OpenGL 3.3 context";
        const auto& scenes = UIGallery::Scenes();
        auto scene = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.name == sceneName; });
        ASSERT_NE(scene, scenes.end());
        scene->setUp(*stage);
        stage->Settle();
        Engine::Image picture = stage->Shoot();
        ASSERT_EQ(picture.width, size.width);

        auto* box = dynamic_cast<Helpers::MessageBoxWindow*>(stage->Manager().GetUIElement("MessageBoxWindow"));
        ASSERT_TRUE(box);
        std::vector<Engine::Text*> texts;
        for (auto* text : box->GetGameObject()->GetComponentsInChildren<Engine::Text>()) texts.push_back(text);
        ASSERT_EQ(texts.size(), 4u) << "title, message and the Yes and No labels";
        for (Engine::Text* text : texts) {
            SCOPED_TRACE(text->GetGameObject()->Name() + " \"" + text->GetText() + "\"");
            const auto& layout = text->LastLayout();
            EXPECT_FALSE(layout.overflowed)
                << "size " << layout.fontSize << ", " << layout.lineCount << " lines in "
                << text->GetRectTransform()->GetRect().width << " x " << text->GetRectTransform()->GetRect().height
                << ", ink " << layout.inkMin.x << "," << layout.inkMin.y << " to " << layout.inkMax.x << ","
                << layout.inkMax.y;
            EXPECT_FALSE(layout.missingGlyphs);
            ASSERT_FALSE(layout.quads.empty());
            Ink ink = Measure(picture, *text);
            ASSERT_GT(ink.insideTotal, 0);
            EXPECT_GT(double(ink.inside) / ink.insideTotal, 0.04) << "too little of the text is drawn";
            EXPECT_LT(double(ink.stray) / std::max(ink.strayTotal, 1), 0.003) << "text drawn outside its layout";
        }
        Engine::Rect safe = Engine::Screen::SafeArea();
        Engine::Rect panel =
            box->GetTransform()->Find("Panel")->GetGameObject()->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_GE(panel.y, safe.y);
        EXPECT_LE(panel.y + panel.height, safe.y + safe.height);
        EXPECT_GE(panel.x, safe.x);
        EXPECT_LE(panel.x + panel.width, safe.x + safe.width);
        stage.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageBoxPictureTest, ::testing::Values(0, 1, 2), [](const auto& info) {
    std::string name = UIGallery::ScreenSizes()[info.param].name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
