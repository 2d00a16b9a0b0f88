#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenGeometry.h"

namespace Engine {

class Material;
class RenderTexture;

// The sun, the ambient light and the fog as the shaders take them this frame
struct FrameLighting {
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    Color lightColor = Color::Black;  // colour times intensity; black without a sun
    Color ambientSky, ambientEquator, ambientGround;
    int fogMode = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
    Color fogColor;
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    const Material* sky = nullptr;
};

// How one camera's pass starts
struct CameraPass {
    RenderTexture* target = nullptr;
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;
    bool fogged = true;     // screen overlays are not
    bool naive = false;     // every draw sets its state afresh (BatchMode::Naive)
    bool depthTest = true;  // off for screen overlays, which lie over everything
};

struct RenderStats {
    int cameras = 0;
    int renderers = 0;  // submitted by renderers in view
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int materialChanges = 0;

    void Add(const RenderStats& other);
};

// Engine side: what turns sorted draw lists into pixels. The GL backend draws; the null
// backend only counts, for logic tests and machines without a GL context
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsNull() const = 0;

    virtual void BeginFrame() = 0;
    virtual void DrawCamera(const CameraView& view, const CameraPass& pass, const FrameLighting& lighting,
                            const DrawList& list, RenderStats& stats) = 0;
    // Draws screen quads (the UI) over what `target` holds, scaled from the geometry's space
    virtual void DrawScreen(RenderTexture& target, const ScreenGeometry& geometry, RenderStats& stats) = 0;
    // Draws `source` into `destination` through the material's shader ("Blit" without one)
    virtual void Blit(RenderTexture& source, RenderTexture& destination, const Material* material) = 0;
    // Copies the image to the window's own framebuffer
    virtual void PresentToScreen(RenderTexture& image, glm::ivec2 screenSize) = 0;
    // `rows` rows of the image from row `first` up (row 0 at the bottom), stored bottom to top
    // into `pixels` (room for rows x width); false when there are no pixels to read
    virtual bool ReadPixels(RenderTexture& image, int first, int rows, Color32* pixels) = 0;
    // Waits until the GPU has finished everything submitted
    virtual void Finish() = 0;
};

std::unique_ptr<RenderBackend> CreateGlBackend();
std::unique_ptr<RenderBackend> CreateNullBackend();

}  // namespace Engine
