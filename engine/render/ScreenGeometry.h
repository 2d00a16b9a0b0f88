#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace Engine {

class Texture;

// A single-channel image (glyph coverage) the screen geometry samples. Rows bottom to top
class CoverageTexture {
public:
    CoverageTexture(int width, int height, std::string name = "Coverage");
    ~CoverageTexture();
    CoverageTexture(const CoverageTexture&) = delete;
    CoverageTexture& operator=(const CoverageTexture&) = delete;

    const std::string& Name() const { return m_name; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // width x height bytes; the GPU copy is made again before the next draw
    void SetPixels(const uint8_t* pixels);
    uint64_t Version() const { return m_version; }

    // Engine side: the GPU copy, owned by the renderer's backend
    struct GpuData {
        uint32_t texture = 0;
        uint32_t generation = 0;
        uint64_t version = 0;
    };
    GpuData& Gpu() const { return m_gpu; }

private:
    std::string m_name;
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
    uint64_t m_version = 1;
    mutable GpuData m_gpu;
};

// What a screen vertex takes its colour from, times its vertex colour
enum class ScreenSample : uint8_t {
    Flat = 0,      // the vertex colour alone
    Texture = 1,   // the draw's RGBA texture
    Coverage = 2,  // the draw's coverage texture, as alpha
};

// A corner of a screen quad: pixels of the geometry's space, origin at the bottom left
struct ScreenVertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color32 color;
    ScreenSample sample = ScreenSample::Flat;
    uint8_t pad[3] = {0, 0, 0};
};

// One draw call: a run of quads (four vertices each, bottom-left, top-left, top-right,
// bottom-right) sharing their textures and clip rectangle. A vertex may sample either
// texture, so images and text of one atlas each draw together
struct ScreenDraw {
    const Texture* texture = nullptr;           // null samples white
    const CoverageTexture* coverage = nullptr;  // null samples opaque
    bool clipped = false;
    Rect clip;  // pixels of the geometry's space, when clipped
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// Quads to draw over the frame, in order
struct ScreenGeometry {
    // The pixel space the vertices are given in (the screen); the backend scales it to the target
    glm::ivec2 space{1, 1};
    const ScreenVertex* vertices = nullptr;
    size_t vertexCount = 0;
    const ScreenDraw* draws = nullptr;
    size_t drawCount = 0;
    // Changes whenever the vertices change, so an unchanged canvas is not uploaded again;
    // 0 means always upload. `owner` tells apart the buffers of different canvases
    uint64_t version = 0;
    const void* owner = nullptr;
};

struct RenderStats;

// Handed to each screen layer while a frame is drawn: draws geometry over the finished
// image of the cameras (after their image effects and smoothing), at the output's own size
class ScreenPass {
public:
    virtual ~ScreenPass() = default;
    virtual glm::ivec2 TargetSize() const = 0;
    virtual void Draw(const ScreenGeometry& geometry) = 0;
    // What the screen layers drew this frame
    virtual const RenderStats& Stats() const = 0;
};

// Things drawn over the 3D image each frame (the UI canvases), lowest order first. Kept for
// the life of the program: the UI registers once, when its first canvas appears
namespace ScreenLayers {
int Add(int order, std::function<void(ScreenPass&)> draw);
void Remove(int id);
// Engine side: Graphics calls every layer once a frame
void DrawAll(ScreenPass& pass);
}  // namespace ScreenLayers

}  // namespace Engine
