#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// How the drawn scene is smoothed after the cameras have drawn
enum class AntialiasMode {
    None,
    EdgeBlend,  // five unfiltered reads a pixel ("EdgeBlend")
    Fxaa,       // nine filtered reads a pixel ("Antialias")
};

// What a frame may cost: the scene's resolution, its smoothing and how much it draws. The
// interface is never scaled: it draws over the finished scene at the screen's resolution
struct QualityLevel {
    std::string_view name;
    // The scene's resolution against the screen's, 0.25..1
    float renderScale = 1.0f;
    // And at most this many rows (0: no limit): a phone's large panel is drawn a little below
    // its resolution, where the difference is hard to see and the cost is not
    int maxSceneHeight = 0;
    AntialiasMode antialias = AntialiasMode::EdgeBlend;
    // Multiplies the screen height an object must fill to keep each level of detail: above 1
    // detail drops nearer the camera; 0 always draws the full mesh
    float lodBias = 1.0f;
    // Leave out what the fog hides entirely, and the parts of a large mesh out of view
    bool fogCulling = true;
    bool partCulling = true;
    // Opaque draws nearest first (DrawList::Build)
    bool nearFirst = true;
};

// The quality steps, lowest first. `High` is the default; `Legacy` draws as the renderer did
// before it had levels of detail and culled only whole objects (full FXAA), kept as the
// peer that benchmarks compare against
namespace RenderQuality {
inline constexpr int Low = 0;
inline constexpr int Medium = 1;
inline constexpr int High = 2;
inline constexpr int Legacy = 3;
inline constexpr int Default = High;
// The steps adaptive quality moves between (Legacy is never chosen by it)
inline constexpr int AdaptiveSteps = 3;

const QualityLevel& Level(int step);
// "low", "medium", "high", "legacy" or the step's number; nothing for anything else
std::optional<int> Parse(std::string_view text);
std::string_view Name(int step);
}  // namespace RenderQuality

}  // namespace Engine
