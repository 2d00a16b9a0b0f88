#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ScreenOverlay.h"

namespace Engine {

class Material;
class RenderTexture;
class Window;

struct GraphicsSettings {
    // Draws at the window's size and presents into it; without one, draws off-screen at
    // width x height, which then is the screen size cameras and the pointer use
    Window* window = nullptr;
    int width = 540;
    int height = 960;
    // The null backend even when a GL context is there
    bool forceNull = false;
    // False smooths nothing at any quality step (pictures compared pixel for pixel)
    bool antialiasing = true;
    // The quality step (RenderQuality); its smoothing runs after the cameras have drawn,
    // before the screen overlay
    int quality = RenderQuality::Default;
};

// Draws the scene: every enabled camera in depth order, its image effects, then the screen
// overlay, into an off-screen image that Present copies to the window. With no current GL
// context it runs the same collection and batching on the null backend, which draws nothing.
//
// The cameras that draw to the screen draw the scene at the quality step's render scale;
// the smoothing pass then brings it to the screen's size, and the overlay (and anything else
// drawn after Render's scene pass) is drawn at full resolution on top. A camera whose whole
// picture a later camera clears and draws again is skipped: nothing of it would show.
class Graphics {
public:
    static std::unique_ptr<Graphics> Create(const GraphicsSettings& settings = {});
    // The one most recently created and still alive, or null
    static Graphics* Current();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    bool IsNull() const { return m_backend->IsNull(); }
    glm::ivec2 Size() const;
    void Resize(int width, int height);

    // One frame of every camera; a scheduled screenshot is written right after its frame
    void Render();
    // Copies the frame to the window (the one given at creation) and swaps
    void Present();
    // Waits for the GPU, so timings include its work
    void Finish();

    // The last rendered frame; nothing on the null backend
    std::optional<Image> Capture();
    bool SaveScreenshot(const std::string& path);
    // Writes a PNG after the `frame`-th call to Render (counting from 1)
    void ScheduleScreenshot(std::string path, uint64_t frame);
    // Nothing until the scheduled screenshot was attempted, then whether it was written
    std::optional<bool> ScreenshotResult() const { return m_screenshotResult; }

    BatchMode GetBatchMode() const { return m_batchMode; }
    void SetBatchMode(BatchMode mode) { m_batchMode = mode; }
    // What the last frame drew
    const RenderStats& Stats() const { return m_stats; }
    // What the screen layers (the UI) drew in the last frame
    const RenderStats& ScreenStats() const { return m_screenStats; }
    uint64_t FramesRendered() const { return m_frames; }

    int Quality() const { return m_quality; }
    // Clamped to the steps there are; takes effect from the next frame
    void SetQuality(int step);
    const QualityLevel& CurrentQuality() const { return m_level; }
    // The size the cameras that draw to the screen draw at
    glm::ivec2 SceneSize() const;

    ScreenOverlay& Overlay() { return m_overlay; }
    // The finished frame at the screen's size: the scene, smoothed and scaled up, under the
    // overlay. Whatever is drawn into it after Render shows in the picture
    RenderTexture& FrameTarget() { return *m_screen; }

    // For image effects: draws `source` into `destination` through the material's shader
    // (a plain copy without one). Does nothing without a current Graphics
    static void Blit(RenderTexture& source, RenderTexture& destination, const Material* material = nullptr);

private:
    Graphics(std::unique_ptr<RenderBackend> backend, const GraphicsSettings& settings);

    FrameLighting ComputeLighting() const;
    RenderTexture& SceneTarget();
    void EnsureScreenDepth(bool depth);
    std::shared_ptr<RenderTexture> MakeScreen(int width, int height, bool depth) const;
    void RenderCamera(const Camera& camera, RenderTexture& screen, const FrameLighting& lighting);
    void ApplyImageEffects(const Camera& camera, RenderTexture& target);
    void Resolve(RenderTexture& scene);
    void DrawScreenLayers();
    void RenderOverlay(const FrameLighting& lighting);

    std::unique_ptr<RenderBackend> m_backend;
    Window* m_window = nullptr;
    std::shared_ptr<RenderTexture> m_screen;  // the finished frame (the window's framebuffer where it can)
    std::shared_ptr<RenderTexture> m_scene;   // the scene before smoothing and scaling, when they run
    std::shared_ptr<RenderTexture> m_effectTarget;
    std::shared_ptr<Material> m_defaultSky;
    std::shared_ptr<Material> m_antialias;
    std::shared_ptr<Material> m_edgeBlend;
    int m_quality = RenderQuality::Default;
    QualityLevel m_level;
    bool m_antialiasing = true;
    DrawList m_list;
    ScreenOverlay m_overlay;
    BatchMode m_batchMode = BatchMode::Instanced;
    RenderStats m_stats;
    RenderStats m_screenStats;
    uint64_t m_frames = 0;
    std::string m_screenshotPath;
    uint64_t m_screenshotFrame = 0;
    std::optional<bool> m_screenshotResult;
};

}  // namespace Engine
