#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/math/MathUtils.h"

namespace Engine {
namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::nearbyint(Math::Clamp01(channel) * 255.0f)); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string ToHex(const Color& color, bool withAlpha) {
    Color32 c(color);
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return std::string(buffer, withAlpha ? 9 : 7);
}

Color HueToRGB(float h, float s, float v) {
    // Hue wraps, so 1 is red again and -0.1 is the same as 0.9
    float sector = Math::Repeat(h, 1.0f) * 6.0f;
    float whole = std::floor(sector);
    float f = sector - whole;
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (static_cast<int>(whole) % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c = s == 0.0f ? Color(v, v, v) : HueToRGB(h, s, v);
    if (!hdr) {
        c.r = Math::Clamp01(c.r);
        c.g = Math::Clamp01(c.g);
        c.b = Math::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    // The dominant channel picks the sector; the other two give the offset inside it
    float offset, dominant, one, two;
    if (rgb.b > rgb.g && rgb.b > rgb.r) {
        offset = 4.0f, dominant = rgb.b, one = rgb.r, two = rgb.g;
    } else if (rgb.g > rgb.r) {
        offset = 2.0f, dominant = rgb.g, one = rgb.b, two = rgb.r;
    } else {
        offset = 0.0f, dominant = rgb.r, one = rgb.g, two = rgb.b;
    }
    v = dominant;
    if (v == 0.0f) {
        h = s = 0.0f;
        return;
    }
    float range = v - std::min(one, two);
    if (range != 0.0f) {
        s = range / v;
        h = offset + (one - two) / range;
    } else {
        s = 0.0f;
        h = offset + (one - two);
    }
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    size_t length = text.size();
    if (length != 3 && length != 4 && length != 6 && length != 8) return std::nullopt;
    int digits[8];
    for (size_t i = 0; i < length; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Short forms repeat each digit: #F80 is #FF8800
    bool shortForm = length <= 4;
    size_t channels = shortForm ? length : length / 2;
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < channels; ++i) {
        int high = shortForm ? digits[i] : digits[2 * i];
        int low = shortForm ? digits[i] : digits[2 * i + 1];
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

std::string Color::ToHexRGB() const { return ToHex(*this, false); }

std::string Color::ToHexRGBA() const { return ToHex(*this, true); }

float Color::MaxColorComponent() const { return std::max({r, g, b}); }

Color Color::Linear() const {
    return {Math::GammaToLinearSpace(r), Math::GammaToLinearSpace(g), Math::GammaToLinearSpace(b), a};
}

Color Color::Gamma() const {
    return {Math::LinearToGammaSpace(r), Math::LinearToGammaSpace(g), Math::LinearToGammaSpace(b), a};
}

bool operator==(const Color& x, const Color& y) {
    glm::vec4 d = x.ToVec4() - y.ToVec4();
    return glm::dot(d, d) < 1e-5f * 1e-5f;
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
    t = Math::Clamp01(t);
    auto channel = [t](uint8_t from, uint8_t to) { return static_cast<uint8_t>(from + (to - from) * t); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace Engine
