/*
 * Renders two gallery scenes of the message box at several screen sizes and compares the pixels
 * with the layout that each text reports. Each run opens a stage, sets a scene up, lets it settle
 * and takes one picture; the box is then looked up through the stage's manager and its texts are
 * measured against that picture. The fonts are loaded once for the suite, while the engine state
 * is reset around each test.
 */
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
#include "tests/ui/TextInk.h"
#include "tools/uigallery/UIGallery.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/MessageBoxWindow.h"

namespace {

using Data::Enums::MessageBoxResponse;
using UITest::Ink;
using UITest::Measure;

class MessageBoxPictureTest : public ::testing::TestWithParam<int> {
protected:
    // Loading is only recorded here; each test asserts the result, so a failed load shows up as a
    // failure of every size.
    static void SetUpTestSuite() {
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        fontsLoaded = Engine::TextEngine::Instance().LoadFonts(std::string(SLASHWAY_PROJECT_ASSETS) + "/fonts");
    }
    void SetUp() override {
        TestSupport::ResetEngineState();
        // Set again after the reset, so the test does not depend on what the reset leaves of the
        // suite's root.
        Engine::Assets::SetRoot(SLASHWAY_PROJECT_ASSETS);
        Slashway::RegisterGameTypes();
    }
    void TearDown() override {
        // A skip or a failed assertion can leave the stage open, so it is closed here, before the
        // engine state beneath it is reset.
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
        // The skip ends the whole test, so the second scene is not tried either.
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
            // Stops here for an empty layout, since the ink shares below would mean nothing
            // without glyphs.
            ASSERT_FALSE(layout.quads.empty());
            Ink ink = Measure(picture, *text);
            ASSERT_GT(ink.insideTotal, 0);
            // A share of the pixels counted: of 5000 inside, more than 200 must be ink, and of
            // 10000 around them fewer than 30 may be. The lower bound of 1 keeps an empty surround
            // from dividing by zero.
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
        // Closes the stage before the next scene. Otherwise the assignment at the top of the loop
        // would open the new stage while the old one still lived.
        stage.reset();
    }
}

// The values are indexes into ScreenSizes(). Dashes become underscores because a gtest parameter
// name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, MessageBoxPictureTest, ::testing::Values(0, 1, 2), [](const auto& info) {
    std::string name = UIGallery::ScreenSizes()[info.param].name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
