#include <cmath>

#include "tests/engine/ui/UiTestSupport.h"

namespace UiTests {
namespace {

using Engine::Rect;
using Engine::UiImage;

class GraphicTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        // A 100 x 100 sprite with 20-pixel borders, the whole texture
        texture = std::make_shared<Engine::Texture>(100, 100, std::vector<Engine::Color32>(100 * 100));
        sprite = std::make_shared<Engine::Sprite>(texture, Rect(0, 0, 100, 100), glm::vec4(20, 20, 20, 20));
    }

    static float Area(const Engine::UiQuad& q) {
        // Shoelace over the four corners (a triangle repeats its last one)
        float a = 0.0f;
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 &p = q.corners[i], &n = q.corners[(i + 1) % 4];
            a += p.x * n.y - n.x * p.y;
        }
        return std::abs(a) * 0.5f;
    }
    static float Area(const Engine::UiMesh& mesh) {
        float a = 0.0f;
        for (const auto& q : mesh.Quads()) a += Area(q);
        return a;
    }

    Engine::Canvas* canvas = nullptr;
    std::shared_ptr<Engine::Texture> texture;
    std::shared_ptr<Engine::Sprite> sprite;
};

TEST_F(GraphicTest, SlicedImageKeepsItsCornersAndStretchesTheRest) {
    UiImage* image = MakeImage(canvas, {0, 0}, {300, 200});
    image->SetSprite(sprite);
    image->SetType(UiImage::Type::Sliced);
    const Engine::UiMesh& mesh = image->Mesh();
    ASSERT_EQ(mesh.Size(), 9u);
    // Bottom-left corner piece: 20 x 20 units showing the sprite's 20 x 20 pixels
    const Engine::UiQuad& corner = mesh.Quads()[0];
    EXPECT_EQ(corner.corners[0], glm::vec2(-150, -100));
    EXPECT_EQ(corner.corners[2], glm::vec2(-130, -80));
    EXPECT_NEAR(corner.uvs[2].x, 0.2f, 1e-6f);
    // The centre stretches to what is left
    const Engine::UiQuad& centre = mesh.Quads()[4];
    EXPECT_EQ(centre.corners[2] - centre.corners[0], glm::vec2(260, 160));

    image->SetFillCenter(false);
    EXPECT_EQ(image->Mesh().Size(), 8u);
    // Smaller than its borders: the corners shrink together and nothing overlaps
    image->GetRectTransform()->SetSizeDelta({30, 30});
    image->SetFillCenter(true);
    EXPECT_NEAR(Area(image->Mesh()), 900.0f, 0.01f);
}

TEST_F(GraphicTest, FilledImageCoversItsFillAmount) {
    struct Case {
        UiImage::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    } cases[] = {
        {UiImage::FillMethod::Horizontal, 0, true, 0.25f},  {UiImage::FillMethod::Horizontal, 1, true, 0.6f},
        {UiImage::FillMethod::Vertical, 0, true, 0.5f},     {UiImage::FillMethod::Radial360, 0, true, 0.125f},
        {UiImage::FillMethod::Radial360, 2, false, 0.375f}, {UiImage::FillMethod::Radial360, 1, true, 0.5f},
        {UiImage::FillMethod::Radial360, 3, true, 0.875f},  {UiImage::FillMethod::Radial360, 0, true, 1.0f},
    };
    UiImage* image = MakeImage(canvas, {0, 0}, {200, 200});
    image->SetType(UiImage::Type::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        // On a square, a radial sweep covers its share of the area only at multiples of 45°, so
        // the cases keep to those
        EXPECT_NEAR(Area(image->Mesh()), 40000.0f * c.amount, 1.0f) << int(c.method) << " origin " << c.origin;
    }
    // Horizontal from the right: the filled part hugs the right edge
    image->SetFillMethod(UiImage::FillMethod::Horizontal);
    image->SetFillOrigin(1);
    image->SetFillAmount(0.25f);
    EXPECT_EQ(image->Mesh().Quads()[0].corners[0].x, 50.0f);
    image->SetFillAmount(0.0f);
    EXPECT_EQ(image->Mesh().Size(), 0u);
}

TEST_F(GraphicTest, RadialFillStartsAtItsOriginAndTurnsItsWay) {
    UiImage* image = MakeImage(canvas, {0, 0}, {200, 200});
    image->SetType(UiImage::Type::Filled);
    image->SetFillMethod(UiImage::FillMethod::Radial360);
    image->SetFillOrigin(0);  // bottom
    image->SetFillAmount(0.25f);
    image->SetFillClockwise(true);
    // Clockwise from the bottom a quarter covers the bottom-left quadrant
    auto centroid = [&] {
        glm::vec2 sum(0.0f);
        float area = 0.0f;
        for (const auto& q : image->Mesh().Quads()) {
            float a = Area(q);
            sum += (q.corners[0] + q.corners[1] + q.corners[2]) / 3.0f * a;
            area += a;
        }
        return sum / area;
    };
    glm::vec2 c = centroid();
    EXPECT_LT(c.x, -10.0f);
    EXPECT_LT(c.y, -10.0f);
    image->SetFillClockwise(false);
    c = centroid();
    EXPECT_GT(c.x, 10.0f);
    EXPECT_LT(c.y, -10.0f);
}

TEST_F(GraphicTest, PreserveAspectFitsTheSpriteInside) {
    auto wide = std::make_shared<Engine::Sprite>(texture, Rect(0, 0, 100, 50));
    UiImage* image = MakeImage(canvas, {0, 0}, {200, 200});
    image->SetSprite(wide);
    image->SetPreserveAspect(true);
    const Engine::UiQuad& q = image->Mesh().Quads()[0];
    EXPECT_EQ(q.corners[0], glm::vec2(-100, -50));
    EXPECT_EQ(q.corners[2], glm::vec2(100, 50));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), glm::vec2(100, 50));
}

TEST_F(GraphicTest, TextDrawsShadowUnderOutlineUnderFill) {
    auto* text = MakeRect(canvas, {0, 0}, {400, 100})->GetGameObject()->AddComponent<Engine::Text>();
    text->SetText("AB");
    text->SetColor(Engine::Color(1, 1, 1, 0.5f));
    text->SetShadow(true);
    text->SetShadowOffset({3, -3});
    const Engine::UiMesh& mesh = text->Mesh();
    const Engine::TextLayoutResult& layout = text->LastLayout();
    ASSERT_EQ(mesh.Size(), layout.quads.size() * 2);
    const Engine::UiQuad& shadow = mesh.Quads()[0];
    const Engine::UiQuad& fill = mesh.Quads()[layout.quads.size()];
    EXPECT_EQ(shadow.corners[0] - fill.corners[0], glm::vec2(3, -3));
    EXPECT_EQ(shadow.color.a, 64);  // the shadow's own half alpha times the text's
    EXPECT_EQ(fill.color.a, 128);
    EXPECT_EQ(fill.sample, Engine::ScreenSample::Coverage);
    // Glyph rectangles come from the top left, y down; the mesh is y up from the pivot
    const Engine::GlyphQuad& g = layout.quads[0];
    EXPECT_FLOAT_EQ(fill.corners[1].y, 50.0f - g.min.y);
    EXPECT_FLOAT_EQ(fill.corners[1].x, -200.0f + g.min.x);
}

// A full atlas reuses the least recently used page, but not one that a shown label draws from:
// the label, laid out before everything else and never again, keeps its glyphs
TEST_F(GraphicTest, AShownLabelKeepsItsGlyphsWhenAFullAtlasReusesPages) {
    auto* label = MakeRect(canvas, {0, 0}, {600, 200})->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText("Keep me");
    Frame();
    const Engine::TextLayoutResult shown = label->LastLayout();
    ASSERT_FALSE(shown.quads.empty());
    uint64_t layouts = Engine::Text::LayoutCount();
    Engine::TextEngine& engine = Engine::TextEngine::Instance();
    Engine::GlyphAtlas& atlas = engine.Atlas();
    Engine::TextSettings big;
    big.fontSize = 300;
    const uint64_t before = atlas.Evictions();
    const uint64_t enough = before + uint64_t(Engine::TextEngine::kMaxAtlasPages);
    for (; big.fontSize > 100 && atlas.Evictions() < enough; big.fontSize -= 10)
        engine.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", big, {20000, 400}, 1.0f);
    ASSERT_GE(atlas.Evictions(), enough) << "as many pages reused as there are";
    Frame();
    EXPECT_TRUE(engine.IsCurrent(shown));
    EXPECT_EQ(Engine::Text::LayoutCount(), layouts) << "nothing to lay out again";
    const Engine::GlyphQuad& first = shown.quads.front();
    const uint8_t* page = atlas.PagePixels(first.page);
    ASSERT_TRUE(page);
    int size = atlas.PageSize();
    bool ink = false;
    for (int y = int(first.uvMin.y * float(size)); y < int(first.uvMax.y * float(size)); ++y)
        for (int x = int(first.uvMin.x * float(size)); x < int(first.uvMax.x * float(size)); ++x)
            ink = ink || page[size_t(y) * size_t(size) + size_t(x)] > 0;
    EXPECT_TRUE(ink);
}

TEST_F(GraphicTest, TintMultipliesTheColourWithoutChangingIt) {
    UiImage* image = MakeImage(canvas, {0, 0}, {10, 10}, Engine::Color(1, 0.5f, 1, 1));
    Frame();
    image->SetTint(Engine::Color(0.5f, 1, 1, 1));
    Frame();
    EXPECT_EQ(image->GetColor(), Engine::Color(1, 0.5f, 1, 1));
    Engine::Color32 c = canvas->Geometry().vertices[0].color;
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(canvas->Stats().rebuiltGraphics, 0);
}

}  // namespace
}  // namespace UiTests
