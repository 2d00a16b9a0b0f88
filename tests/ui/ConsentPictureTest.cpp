/*
 * Draws the consent dialogs' gallery scenes at three screen sizes and holds the picture against
 * the layout the engine computed. For each scene the test opens a stage, sets the scene up, lets
 * it settle and takes a picture, then compares the ink of each text with its layout and each panel
 * with the safe area. The layouts and rectangles are read from live objects, so the stage stays
 * open until these checks are done. Fonts are loaded once for the suite, the other engine state is
 * set up anew for each size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TextLayout.h"
#include "tests/support/EngineReset.h"
#include "tests/ui/TextInk.h"
#include "tools/uigallery/UIGallery.h"

namespace {

// The consent dialogs' canvases sit over the game's
Engine::GameObject* ConsentCanvas() {
    // Gives the first canvas whose name starts with either prefix, or null when none does; the
    // test asserts on that before using it.
    for (Engine::Canvas* canvas : Engine::Canvas::All()) {
        const std::string& name = canvas->GetGameObject()->Name();
        if (name.starts_with("GDPRDialog") || name.starts_with("ConsentBanner")) return canvas->GetGameObject();
    }
    return nullptr;
}

// The parameter is an index into UIGallery::ScreenSizes().
class ConsentPictureTest : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        fontsLoaded = Engine::TextEngine::Instance().LoadFonts(std::string(SLASHWAY_PROJECT_ASSETS) + "/fonts");
    }
    void SetUp() override {
        TestSupport::ResetEngineState();
        // Set after the reset, so the project's assets are the root whatever the reset leaves
        // behind.
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Slashway::RegisterGameTypes();
    }
    void TearDown() override {
        // The stage goes before the engine state is reset beneath it. It can still be open here
        // when an assertion ended the test early.
        stage.reset();
        TestSupport::ResetEngineState();
        Engine::Screen::ResetForTests();
    }
    static inline bool fontsLoaded = false;
    std::unique_ptr<UIGallery::Stage> stage;
};

// The privacy dialog in English, German, Hindi and Thai and the banner's two layers: every
// text fits, has every glyph shaped, is drawn where its layout says and nowhere else, and the
// panels stay inside the safe area
TEST_P(ConsentPictureTest, EveryTextIsShapedAndDrawnWhereItsLayoutSays) {
    const UIGallery::ScreenSize& size = UIGallery::ScreenSizes()[GetParam()];
    ASSERT_TRUE(fontsLoaded);
    for (const char* sceneName : {"Privacy-en", "Privacy-de", "Privacy-hi", "Privacy-th", "ConsentBanner-FirstLayer",
                                  "ConsentBanner-SecondLayer"}) {
        SCOPED_TRACE(std::string(sceneName) + " at " + size.name);
        stage = UIGallery::Stage::Open(size);
        // The skip returns from the whole test, so the remaining scenes are not tried either.
        if (!stage) GTEST_SKIP() << "no OpenGL 3.3 context";
        const auto& scenes = UIGallery::Scenes();
        auto scene = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.name == sceneName; });
        ASSERT_NE(scene, scenes.end());
        scene->setUp(*stage);
        stage->Settle(5);
        Engine::Image picture = stage->Shoot();
        ASSERT_EQ(picture.width, size.width);

        Engine::GameObject* root = ConsentCanvas();
        ASSERT_TRUE(root);
        std::vector<Engine::Text*> texts = root->GetComponentsInChildren<Engine::Text>();
        // Keeps the loop below from passing on an empty or half-built dialog.
        ASSERT_GE(texts.size(), 5u);
        for (Engine::Text* text : texts) {
            SCOPED_TRACE(text->GetGameObject()->Name() + " \"" + text->GetText() + "\"");
            const auto& layout = text->LastLayout();
            EXPECT_FALSE(layout.overflowed) << "size " << layout.fontSize << ", " << layout.lineCount << " lines";
            EXPECT_FALSE(layout.missingGlyphs);
            ASSERT_FALSE(layout.quads.empty());
            UITest::Ink ink = UITest::Measure(picture, *text);
            // Fatal, because the next check divides by this total.
            ASSERT_GT(ink.insideTotal, 0);
            // Of 1000 inside, more than 40 must be ink; of 10000 outside, fewer than 30 may be. An
            // outside total of 0 is divided as 1 and passes.
            EXPECT_GT(double(ink.inside) / ink.insideTotal, 0.04) << "too little of the text is drawn";
            EXPECT_LT(double(ink.stray) / std::max(ink.strayTotal, 1), 0.003) << "text drawn outside its layout";
        }
        Engine::Rect safe = Engine::Screen::SafeArea();
        for (auto* rect : root->GetComponentsInChildren<Engine::RectTransform>()) {
            if (rect->GetGameObject()->Name() != "Panel") continue;
            Engine::Rect panel = rect->ScreenRect();
            // Each edge has half a unit of slack for rounding: with the safe area starting at 100,
            // a panel may start at 99.5.
            EXPECT_GE(panel.y, safe.y - 0.5f);
            EXPECT_LE(panel.y + panel.height, safe.y + safe.height + 0.5f);
            EXPECT_GE(panel.x, safe.x - 0.5f);
            EXPECT_LE(panel.x + panel.width, safe.x + safe.width + 0.5f);
        }
        // Closed before the next Open, which would otherwise run while the old stage still
        // existed.
        stage.reset();
    }
}

// Test names may not hold a dash, so dashes in the size's name become underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ConsentPictureTest, ::testing::Values(0, 1, 2), [](const auto& info) {
    std::string name = UIGallery::ScreenSizes()[info.param].name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
