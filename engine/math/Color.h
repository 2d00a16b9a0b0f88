#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace Engine {

struct Color32;

// Colour with float channels, nominally in [0, 1] (HDR values may go above)
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    Color(const Color32& c);
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static const Color Red, Green, Blue, White, Black, Yellow, Cyan, Magenta, Gray, Grey, Clear;

    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    // Hue, saturation and value all in [0, 1]; with hdr false the result is clamped to [0, 1]
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", either case; nothing for anything else
    static std::optional<Color> FromHex(std::string_view text);
    // Upper-case "#RRGGBB" / "#RRGGBBAA" of the channels clamped to [0, 1]
    std::string ToHexRGB() const;
    std::string ToHexRGBA() const;

    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float MaxColorComponent() const;
    // sRGB to linear and back; alpha is left as it is
    Color Linear() const;
    Color Gamma() const;

    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
    friend constexpr Color operator*(float f, const Color& c) { return c * f; }
    friend constexpr Color operator/(const Color& c, float f) { return {c.r / f, c.g / f, c.b / f, c.a / f}; }
    // Equal within 1e-5 in distance, so a colour that went through arithmetic still matches
    friend bool operator==(const Color& x, const Color& y);
};

inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};

// Colour with byte channels, as stored in vertex colours and images
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Channels clamped to [0, 1], then rounded to the nearest byte
    explicit Color32(const Color& c);

    // Per channel, truncating towards a; t is clamped
    static Color32 Lerp(const Color32& a, const Color32& b, float t);

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace Engine
