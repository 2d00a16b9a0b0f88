#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Engine::RenderQuality {
namespace {

// The software renderer pays for every pixel and every triangle, so the low steps give up
// resolution first (the cheapest loss to the eye on a phone-sized screen), then smoothing
const std::array<QualityLevel, 4> kLevels = {{
    {"low", 0.6f, 960, AntialiasMode::None, 2.0f, true, true},
    {"medium", 0.8f, 1280, AntialiasMode::EdgeBlend, 1.5f, true, true},
    {"high", 1.0f, 1440, AntialiasMode::EdgeBlend, 1.0f, true, true},
    {"legacy", 1.0f, 0, AntialiasMode::Fxaa, 0.0f, false, false, false},
}};

}  // namespace

const QualityLevel& Level(int step) { return kLevels[size_t(std::clamp(step, 0, int(kLevels.size()) - 1))]; }

std::string_view Name(int step) { return Level(step).name; }

std::optional<int> Parse(std::string_view text) {
    for (size_t i = 0; i < kLevels.size(); ++i)
        if (kLevels[i].name == text) return int(i);
    int step = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), step);
    if (error != std::errc() || end != text.data() + text.size() || step < 0 || step >= int(kLevels.size()))
        return std::nullopt;
    return step;
}

}  // namespace Engine::RenderQuality
