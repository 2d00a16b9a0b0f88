#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestSupport.h"

namespace Engine {

void PrintTo(const Color& c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
void PrintTo(const Color32& c, std::ostream* os) {
    *os << "Color32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace {

using Engine::Testing::VecNear;

::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    return VecNear(actual.ToVec4(), expected.ToVec4(), tolerance);
}

TEST(MathColor, FromHexReadsLongAndShortForms) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"#FF0000", Color::Red},
        {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#336699", Color(0.2f, 0.4f, 0.6f)},
        {"#F80", Color(1, 136 / 255.0f, 0)},
        {"#F808", Color(1, 136 / 255.0f, 0, 136 / 255.0f)},
    };
    for (const Case& c : cases) {
        std::optional<Color> parsed = Color::FromHex(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_TRUE(ColorNear(*parsed, c.expected)) << c.text;
    }
}

TEST(MathColor, FromHexRefusesAnythingElse) {
    for (const char* text :
         {"", "#", "FF0000", "#GG0000", "#12345", "#1234567", "#123456789", "#FF0000 ", " #FF0000", "red", "#-12345"})
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
}

TEST(MathColor, ToHexRoundsAndClamps) {
    // 0.5 is 127.5 bytes: halves round to even, as the byte conversion does everywhere
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHexRGB(), "#FF8000");
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHexRGBA(), "#FF800040");
    EXPECT_EQ(Color(2, -1, 0.2f, 1).ToHexRGBA(), "#FF0033FF");
    for (const char* text : {"#00000000", "#12AB9F7E", "#FFFFFFFF"}) EXPECT_EQ(Color::FromHex(text)->ToHexRGBA(), text);
}

TEST(MathColor, HSVConversions) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    const Case cases[] = {
        {Color::Red, 0, 1, 1},
        {Color::Green, 1 / 3.0f, 1, 1},
        {Color::Blue, 2 / 3.0f, 1, 1},
        {Color(1, 1, 0), 1 / 6.0f, 1, 1},
        {Color(1, 0, 1), 5 / 6.0f, 1, 1},
        {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
        {Color(0.2f, 0.6f, 0.4f), 5 / 12.0f, 2 / 3.0f, 0.6f},
        {Color::Gray, 0, 0, 0.5f},
        {Color::Black, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_TRUE(VecNear(glm::vec3(h, s, v), glm::vec3(c.h, c.s, c.v))) << testing::PrintToString(c.rgb);
        EXPECT_TRUE(ColorNear(Color::HSVToRGB(h, s, v), c.rgb)) << testing::PrintToString(c.rgb);
    }
    // Hue wraps round; hdr decides whether values above 1 survive
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(1.0f, 1, 1), Color::Red));
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(-1 / 6.0f, 1, 1), Color(1, 0, 1)));
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(0, 0.5f, 2, true), Color(2, 1, 1)));
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(0, 0.5f, 2, false), Color(1, 1, 1)));
}

TEST(MathColor, InterpolationAndByteColours) {
    EXPECT_TRUE(ColorNear(Color::Lerp(Color::Black, Color::White, 0.25f), Color(0.25f, 0.25f, 0.25f)));
    EXPECT_TRUE(ColorNear(Color::Lerp(Color::Clear, Color::White, 2), Color::White));
    EXPECT_TRUE(ColorNear(Color::LerpUnclamped(Color::Clear, Color(0.5f, 0, 0, 0.5f), 2), Color(1, 0, 0, 1)));

    EXPECT_EQ(Color32(Color(1, 0.5f, 0.2f, 2)), Color32(255, 128, 51, 255));
    EXPECT_TRUE(ColorNear(Color(Color32(255, 0, 51, 102)), Color(1, 0, 0.2f, 0.4f)));
    // Byte lerp truncates, so halfway from 0 to 255 is 127
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::Lerp(Color32(0, 10, 0, 0), Color32(255, 20, 0, 0), 3.0f), Color32(255, 20, 0, 0));

    // Equality forgives rounding, not real differences
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f) * 3.0f / 3.0f, Color(0.1f, 0.2f, 0.3f));
    EXPECT_NE(Color(0.1f, 0.2f, 0.3f), Color(0.1f, 0.2f, 0.301f));
}

TEST(MathColor, LinearAndGammaLeaveAlphaAlone) {
    Color gamma(0.5f, 1.0f, 0.0f, 0.3f);
    EXPECT_TRUE(ColorNear(gamma.Linear(), Color(0.2140411f, 1.0f, 0.0f, 0.3f)));
    EXPECT_TRUE(ColorNear(gamma.Linear().Gamma(), gamma));
}

}  // namespace
}  // namespace Engine
