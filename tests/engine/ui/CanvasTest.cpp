#include <cmath>
#include <stdexcept>

#include "tests/engine/ui/UiTestSupport.h"

namespace UiTests {
namespace {

using Engine::Rect;
using Engine::RectTransform;

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ScalerMatchesWidthOrHeightOfTheReferenceScreen) {
    struct Case {
        int width, height;
        float match, factor;
    } cases[] = {
        {1080, 1920, 0.0f, 1.0f},                                  // the reference screen itself
        {1440, 1920, 0.0f, 1.3333f},                               // a tablet matched by width grows
        {1440, 1920, 1.0f, 1.0f},                                  // matched by height it keeps its size
        {540, 960, 0.0f, 0.5f},      {2160, 1920, 0.5f, 1.4142f},  // halfway on a log scale between 2x and 1x
    };
    for (const Case& c : cases) {
        Engine::Input::SetScreenSize(c.width, c.height);
        Engine::Canvas* canvas = MakeCanvas(c.match);
        canvas->ForceUpdate();
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-3f) << c.width << "x" << c.height << " match " << c.match;
        glm::vec2 size = canvas->GetComponent<RectTransform>()->Size();
        EXPECT_NEAR(size.x * canvas->ScaleFactor(), float(c.width), 0.01f);
        EXPECT_NEAR(size.y * canvas->ScaleFactor(), float(c.height), 0.01f);
        Engine::Object::Destroy(canvas->GetGameObject());
        Engine::World::EndFrame();
    }
}

TEST_F(CanvasTest, AnchorsPivotAndSizePlaceTheRectangleOnScreen) {
    Engine::Canvas* canvas = MakeCanvas();
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;
    } cases[] = {
        // Centred, 200 x 100
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, Rect(440, 910, 200, 100)},
        // Bottom-left corner, pivot at its own bottom left, 10 in
        {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 60}, Rect(10, 10, 50, 60)},
        // Top edge stretched, 20 in from both sides, hanging 100 down from the top
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 100}, Rect(20, 1820, 1040, 100)},
        // Whole parent, 30 in all round
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -60}, Rect(30, 30, 1020, 1860)},
    };
    for (const Case& c : cases) {
        RectTransform* rect = MakeRect(canvas, c.position, c.size);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        Rect r = rect->ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 0.01f);
        EXPECT_NEAR(r.y, c.screen.y, 0.01f);
        EXPECT_NEAR(r.width, c.screen.width, 0.01f);
        EXPECT_NEAR(r.height, c.screen.height, 0.01f);
    }
}

TEST_F(CanvasTest, ChildrenFollowTheirParentsSizeAndOffsetsRoundTrip) {
    Engine::Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, {0, 0}, {400, 400});
    RectTransform* fill = MakeRect(panel, {0, 0}, {0, 0});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetOffsetMin({10, 20});
    fill->SetOffsetMax({-30, -40});
    EXPECT_EQ(fill->Size(), glm::vec2(360, 340));
    EXPECT_EQ(fill->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(fill->OffsetMax(), glm::vec2(-30, -40));

    panel->SetSizeDelta({600, 500});
    EXPECT_EQ(fill->Size(), glm::vec2(560, 440));
    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(fill->Size().x, 100.0f);
}

TEST_F(CanvasTest, ScreenPointTestFollowsRotationAndScale) {
    Engine::Canvas* canvas = MakeCanvas();
    RectTransform* bar = MakeRect(canvas, {0, 0}, {400, 40});
    EXPECT_TRUE(bar->ContainsScreenPoint(Screen({190, 0})));
    EXPECT_FALSE(bar->ContainsScreenPoint(Screen({0, 100})));
    bar->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar->ContainsScreenPoint(Screen({190, 0})));
    EXPECT_TRUE(bar->ContainsScreenPoint(Screen({0, 190})));
    bar->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FALSE(bar->ContainsScreenPoint(Screen({0, 190})));
    EXPECT_TRUE(bar->ContainsScreenPoint(Screen({0, 90})));
    bar->GetTransform()->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(bar->ContainsScreenPoint(Screen({0, 0})));
}

TEST_F(CanvasTest, SafeAreaIsTheScreenUnlessInsetsAreSimulated) {
    EXPECT_EQ(Engine::Screen::SafeArea(), Rect(0, 0, 1080, 1920));
    Engine::Screen::SetSimulatedInsets(132, 102);
    EXPECT_EQ(Engine::Screen::SafeArea(), Rect(0, 102, 1080, 1920 - 234));
    EXPECT_TRUE(Engine::Screen::SetSimulatedInsets("100,50"));
    EXPECT_EQ(Engine::Screen::SafeArea(), Rect(0, 50, 1080, 1770));
    EXPECT_FALSE(Engine::Screen::SetSimulatedInsets("100"));
    EXPECT_FALSE(Engine::Screen::SetSimulatedInsets("-1,5"));
    EXPECT_FALSE(Engine::Screen::SetSimulatedInsets("1,2x"));
    Engine::Screen::SetSimulatedInsets(5000, 5000);
    EXPECT_EQ(Engine::Screen::SafeArea().height, 0.0f);
}

// A panel of images of one atlas and texts draws in few calls; only what changed is made again
TEST_F(CanvasTest, UnchangedCanvasRebuildsNothingAndAChangedTextOnlyItself) {
    Engine::Canvas* canvas = MakeCanvas();
    auto atlas =
        std::make_shared<Engine::Texture>(4, 4, std::vector<Engine::Color32>(16, Engine::Color32(255, 255, 255, 255)));
    auto sprite = std::make_shared<Engine::Sprite>(atlas, Rect(0, 0, 2, 2));
    std::vector<Engine::Text*> texts;
    for (int i = 0; i < 20; ++i) {
        Engine::UiImage* image = MakeImage(canvas, {0, float(i) * 50 - 500}, {300, 40});
        image->SetSprite(sprite);
        auto* text = MakeRect(image, {0, 0}, {300, 40})->GetGameObject()->AddComponent<Engine::Text>();
        text->SetText("Item " + std::to_string(i));
        texts.push_back(text);
    }
    Frame();
    const Engine::CanvasStats& stats = canvas->Stats();
    EXPECT_EQ(stats.graphics, 40);
    EXPECT_EQ(stats.drawCalls, 1);  // sprites and glyphs sample different slots of one draw
    uint64_t version = canvas->Geometry().version;

    Frame();
    EXPECT_EQ(stats.rebuiltGraphics, 0);
    EXPECT_EQ(canvas->Geometry().version, version);

    uint64_t layouts = Engine::Text::LayoutCount();
    texts[3]->SetText("Item 3!");
    Frame();
    EXPECT_EQ(stats.rebuiltGraphics, 1);
    EXPECT_FALSE(stats.rebatched);
    EXPECT_EQ(Engine::Text::LayoutCount(), layouts + 1);
    EXPECT_NE(canvas->Geometry().version, version);

    // Moving a parent moves its subtree without making it again
    texts[5]->GetTransform()->Parent()->GetComponent<RectTransform>()->SetAnchoredPosition({10, 0});
    Frame();
    EXPECT_EQ(stats.rebuiltGraphics, 0);
    EXPECT_EQ(Engine::Text::LayoutCount(), layouts + 1);

    // A longer text than its slot holds makes the slots again
    texts[7]->SetText("A much longer line than before");
    Frame();
    EXPECT_TRUE(stats.rebatched);
    EXPECT_EQ(stats.drawCalls, 1);
}

TEST_F(CanvasTest, MasksClipTheirSubtreeAndSplitTheBatches) {
    Engine::Canvas* canvas = MakeCanvas();
    MakeImage(canvas, {0, 300}, {100, 100});
    Engine::UiImage* viewport = MakeImage(canvas, {0, 0}, {200, 200});
    viewport->GetGameObject()->AddComponent<Engine::Mask>();
    MakeImage(viewport, {0, 150}, {100, 100});
    MakeImage(canvas, {0, -300}, {100, 100});
    Frame();
    const Engine::ScreenGeometry& g = canvas->Geometry();
    ASSERT_EQ(g.drawCount, 3u);
    EXPECT_FALSE(g.draws[0].clipped);
    EXPECT_TRUE(g.draws[1].clipped);
    EXPECT_EQ(g.draws[1].clip, Rect(440, 860, 200, 200));
    EXPECT_FALSE(g.draws[2].clipped);

    viewport->GetGameObject()->GetComponent<Engine::Mask>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(canvas->Geometry().drawCount, 1u);
}

TEST_F(CanvasTest, InactiveObjectsAndTransparentGroupsAreNotDrawn) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::UiImage* a = MakeImage(canvas, {0, 0}, {10, 10});
    Engine::UiImage* b = MakeImage(canvas, {0, 0}, {10, 10});
    Frame();
    EXPECT_EQ(canvas->Stats().graphics, 2);
    b->GetGameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(canvas->Stats().graphics, 1);
    auto* group = a->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0.5f);
    Frame();
    EXPECT_EQ(canvas->Geometry().vertices[0].color.a, 128);
}

// A component on its way out is no longer found on its object, so a graphic destroyed after
// the tree changed (its canvas no longer cached) cannot find the canvas that drew it: that
// canvas must let go of it all the same, or its next update reads freed memory
TEST_F(CanvasTest, ADestroyedGraphicLeavesTheCanvasThatDrewIt) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::UiImage* staying = MakeImage(canvas, {0, 0}, {10, 10});
    Engine::UiImage* going = MakeImage(canvas, {20, 0}, {10, 10});
    Frame();
    ASSERT_EQ(canvas->Stats().graphics, 2);
    staying->GetTransform()->SetAsLastSibling();
    Engine::Object::Destroy(going->GetGameObject());
    Frame();
    Frame();
    EXPECT_EQ(canvas->Stats().graphics, 1);
}

// A graphic of the game's own whose cleanup throws: the engine reports it and destroys the
// graphic all the same, so the canvas that batched it is never told from its OnDisable
class FailingGraphic final : public Engine::Graphic {
protected:
    void PopulateMesh(Engine::UiMesh& mesh, const Rect& rect) override {
        mesh.AddRect(rect, Rect(0, 0, 1, 1), Engine::Color32(255, 255, 255, 255), Engine::ScreenSample::Flat);
    }
    void OnDisable() override { throw std::runtime_error("cleanup failed"); }
};

// However a graphic goes, the canvas lets go of it before its next update reads it: alone
// (nothing else changed that frame), and when the rest of the canvas moves after it
TEST_F(CanvasTest, ACanvasLetsGoOfAGraphicThatWentUntold) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::UiImage* staying = MakeImage(canvas, {0, 0}, {10, 10});
    auto* going = MakeRect(canvas, {20, 0}, {10, 10})->GetGameObject()->AddComponent<FailingGraphic>();
    Frame();
    ASSERT_EQ(canvas->Stats().graphics, 2);
    Engine::Object::Destroy(going);
    Frame();  // gone at the end of this frame
    Frame();
    EXPECT_EQ(canvas->Stats().graphics, 1);
    EXPECT_EQ(canvas->Geometry().vertexCount, canvas->Stats().quads * 4u);
    staying->GetComponent<RectTransform>()->SetAnchoredPosition({5, 0});
    Frame();
    EXPECT_EQ(canvas->Stats().graphics, 1);
    EXPECT_FLOAT_EQ(canvas->Geometry().vertices[0].position.x, 540.0f);
}

// A counter that keeps changing on a canvas that is switched off (or never drawn) must not
// pile up work for the canvas without end; what it shows last is drawn once the canvas is back
TEST_F(CanvasTest, ACanvasThatIsNotUpdatedKeepsNoEndlessListOfChangedGraphics) {
    for (bool switchedOff : {true, false}) {
        Engine::Canvas* canvas = MakeCanvas();
        Engine::UiImage* counter = MakeImage(canvas, {0, 0}, {10, 10});
        MakeImage(canvas, {20, 0}, {10, 10});
        Frame();
        if (switchedOff) canvas->SetEnabled(false);
        for (int i = 0; i < 10000; ++i)
            counter->SetColor(Engine::Color(float(i % 2), 0.0f, float(i % 251) / 255.0f, 1.0f));
        EXPECT_LE(canvas->WaitingGraphics(), 100u) << (switchedOff ? "switched off" : "not drawn");
        canvas->SetEnabled(true);
        canvas->ForceUpdate();
        EXPECT_EQ(canvas->Stats().graphics, 2);
        const Engine::Color32 drawn = canvas->Geometry().vertices[0].color;
        EXPECT_EQ(drawn.r, 255);
        EXPECT_EQ(drawn.b, 210);
        Engine::Object::Destroy(canvas->GetGameObject());
        Engine::World::EndFrame();
    }
}

TEST_F(CanvasTest, GroupAlphasMultiplyDownTheTreeAndFadeWithoutRebuilding) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::UiImage* outer = MakeImage(canvas, {0, 0}, {100, 100});
    Engine::UiImage* inner = MakeImage(outer, {0, 0}, {50, 50});
    auto* outerGroup = outer->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    auto* innerGroup = inner->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    Frame();
    auto alphaOf = [&](int graphic) { return canvas->Geometry().vertices[size_t(graphic) * 4 * 3].color.a; };
    // Each slot holds three quads (one used, two spare)
    ASSERT_EQ(canvas->Stats().quads, 6);
    EXPECT_EQ(alphaOf(0), 128);
    EXPECT_EQ(alphaOf(1), 64);
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::AlphaAt(*inner->GetGameObject()), 0.25f);

    outerGroup->SetAlpha(1.0f);
    Frame();
    EXPECT_EQ(alphaOf(0), 255);
    EXPECT_EQ(alphaOf(1), 128);
    EXPECT_EQ(canvas->Stats().rebuiltGraphics, 0);
    EXPECT_FALSE(canvas->Stats().rebatched);

    outerGroup->SetAlpha(0.2f);
    innerGroup->SetIgnoreParentGroups(true);
    Frame();
    EXPECT_EQ(alphaOf(1), 128);  // its own alpha alone
}

}  // namespace
}  // namespace UiTests
