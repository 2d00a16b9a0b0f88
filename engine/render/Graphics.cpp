#include "engine/render/Graphics.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace Engine {
namespace {

Graphics* g_current = nullptr;

std::shared_ptr<Material> MakeDefaultSky() {
    auto sky = std::make_shared<Material>("Skybox", "DefaultSky");
    sky->SetColor("_SkyColor", Color(0.33f, 0.56f, 0.86f));
    sky->SetColor("_HorizonColor", Color(0.8f, 0.87f, 0.93f));
    sky->SetColor("_GroundColor", Color(0.45f, 0.47f, 0.5f));
    sky->SetFloat("_SunSize", 0.045f);
    sky->SetFloat("_SunGlow", 1.0f);
    return sky;
}

int FogModeIndex(const RenderSettings& s) {
    if (!s.fog) return 0;
    switch (s.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

}  // namespace

std::unique_ptr<Graphics> Graphics::Create(const GraphicsSettings& settings) {
    std::unique_ptr<RenderBackend> backend;
    if (!settings.forceNull && GL::HasCurrentContext()) backend = CreateGlBackend();
    if (!backend) {
        if (!settings.forceNull) Log::Info("RENDER", "No OpenGL context: drawing nothing (null renderer)");
        backend = CreateNullBackend();
    }
    return std::unique_ptr<Graphics>(new Graphics(std::move(backend), settings));
}

Graphics::Graphics(std::unique_ptr<RenderBackend> backend, const GraphicsSettings& settings)
    : m_backend(std::move(backend)),
      m_window(settings.window),
      m_defaultSky(MakeDefaultSky()),
      m_antialias(std::make_shared<Material>("Antialias", "Antialias")),
      m_edgeBlend(std::make_shared<Material>("EdgeBlend", "EdgeBlend")),
      m_antialiasing(settings.antialiasing) {
    SetQuality(settings.quality);
    glm::ivec2 size(settings.width, settings.height);
    if (m_window) size = m_window->DrawableSize();
    else Input::SetScreenSize(size.x, size.y);
    Resize(size.x, size.y);
    g_current = this;
}

Graphics::~Graphics() {
    m_screen.reset();
    m_scene.reset();
    m_effectTarget.reset();
    m_backend.reset();
    if (g_current == this) g_current = nullptr;
}

Graphics* Graphics::Current() { return g_current; }

glm::ivec2 Graphics::Size() const { return {m_screen->Width(), m_screen->Height()}; }

void Graphics::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (m_screen && m_screen->Width() == width && m_screen->Height() == height) return;
    m_screen = MakeScreen(width, height, true);
}

// The finished frame goes straight into the window's framebuffer where there is a window and
// the cameras draw elsewhere; cameras drawing into the screen itself need an image with depth
std::shared_ptr<RenderTexture> Graphics::MakeScreen(int width, int height, bool depth) const {
    if (m_window && !depth && !m_backend->IsNull()) return RenderTexture::Window(width, height);
    return std::make_shared<RenderTexture>(width, height, depth, "Frame");
}

// The screen needs a depth buffer only while the cameras draw straight into it
void Graphics::EnsureScreenDepth(bool depth) {
    if (m_screen->HasDepth() != depth) m_screen = MakeScreen(m_screen->Width(), m_screen->Height(), depth);
}

void Graphics::SetQuality(int step) {
    m_quality = std::clamp(step, 0, RenderQuality::Legacy);
    m_level = RenderQuality::Level(m_quality);
    if (!m_antialiasing) m_level.antialias = AntialiasMode::None;
}

glm::ivec2 Graphics::SceneSize() const {
    glm::ivec2 size = Size();
    float scale = std::clamp(CurrentQuality().renderScale, 0.25f, 1.0f);
    if (int cap = CurrentQuality().maxSceneHeight; cap > 0) scale = std::min(scale, float(cap) / float(size.y));
    if (scale >= 1.0f) return size;
    return glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
}

// The screen itself when the scene needs neither smoothing nor scaling, else an image of
// the scene's size that Resolve brings to the screen
RenderTexture& Graphics::SceneTarget() {
    glm::ivec2 size = SceneSize();
    bool direct = m_backend->IsNull() || (size == Size() && CurrentQuality().antialias == AntialiasMode::None);
    EnsureScreenDepth(direct);
    if (direct) {
        m_scene.reset();
        return *m_screen;
    }
    if (!m_scene || m_scene->Width() != size.x || m_scene->Height() != size.y)
        m_scene = std::make_shared<RenderTexture>(size.x, size.y, true, "Scene");
    return *m_scene;
}

FrameLighting Graphics::ComputeLighting() const {
    const RenderSettings& s = RenderSettings::Current();
    FrameLighting l;
    if (const Light* sun = Light::Sun()) {
        glm::vec3 d = sun->Direction();
        l.lightDirection = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec3(0, -1, 0);
        l.lightColor = sun->GetColor() * sun->Intensity();
    }
    l.ambientSky = s.AmbientFor(1.0f);
    l.ambientEquator = s.AmbientFor(0.0f);
    l.ambientGround = s.AmbientFor(-1.0f);
    l.fogMode = FogModeIndex(s);
    l.fogColor = s.fogColor;
    l.fogDensity = s.fogDensity;
    l.fogStart = s.fogStartDistance;
    l.fogEnd = s.fogEndDistance;
    l.sky = s.skybox ? s.skybox.get() : m_defaultSky.get();
    return l;
}

void Graphics::Render() {
    m_stats = RenderStats();
    m_backend->BeginFrame();
    FrameLighting lighting = ComputeLighting();
    RenderTexture& scene = SceneTarget();
    std::vector<Camera*> cameras = Camera::AllCameras();
    for (size_t i = 0; i < cameras.size(); ++i) {
        // A camera on the screen under a later one that clears the screen shows nothing
        bool covered = !cameras[i]->TargetTexture() &&
                       std::any_of(cameras.begin() + ptrdiff_t(i) + 1, cameras.end(), [](const Camera* later) {
                           return !later->TargetTexture() && (later->ClearFlags() == CameraClearFlags::Skybox ||
                                                              later->ClearFlags() == CameraClearFlags::SolidColor);
                       });
        if (!covered) RenderCamera(*cameras[i], scene, lighting);
    }
    Resolve(scene);
    DrawScreenLayers();
    RenderOverlay(lighting);
    ++m_frames;
    if (!m_screenshotPath.empty() && m_frames == m_screenshotFrame) {
        m_screenshotResult = SaveScreenshot(m_screenshotPath);
        m_screenshotPath.clear();
    }
}

void Graphics::RenderCamera(const Camera& camera, RenderTexture& screen, const FrameLighting& lighting) {
    RenderTexture& target = camera.TargetTexture() ? *camera.TargetTexture() : screen;
    CameraView view = CameraView::From(camera, target.Width(), target.Height());
    const QualityLevel& quality = CurrentQuality();
    view.lodBias = quality.lodBias;
    view.partCulling = quality.partCulling;
    if (quality.fogCulling && lighting.fogMode != 0) view.cullDistance = RenderSettings::Current().FogHiddenDistance();
    m_list.Clear();
    for (Renderer* renderer : RenderWorld::Renderers()) {
        int layer = renderer->GetGameObject()->Layer();
        if (((view.cullingMask >> layer) & 1u) && !camera.KeepsOutOfLens(*renderer)) renderer->Submit(view, m_list);
    }
    m_list.Build(m_batchMode, quality.nearFirst);
    CameraPass pass{&target, camera.ClearFlags(), camera.BackgroundColor(), true, m_batchMode == BatchMode::Naive};
    m_stats.cameras += 1;
    m_stats.renderers += int(m_list.ItemCount());
    m_backend->DrawCamera(view, pass, lighting, m_list, m_stats);
    ApplyImageEffects(camera, target);
}

void Graphics::ApplyImageEffects(const Camera& camera, RenderTexture& target) {
    std::vector<ImageEffect*> effects = camera.ImageEffects();
    if (effects.empty()) return;
    // The screen image is free until the scene is resolved into it, so where the scene is drawn
    // apart at the same size it serves as the second buffer instead of one more full frame
    RenderTexture* spare = m_screen.get();
    if (&target != m_scene.get() || spare->IsWindow() || spare->Width() != target.Width() ||
        spare->Height() != target.Height()) {
        if (!m_effectTarget || m_effectTarget->Width() != target.Width() || m_effectTarget->Height() != target.Height())
            m_effectTarget = std::make_shared<RenderTexture>(target.Width(), target.Height(), false, "ImageEffect");
        spare = m_effectTarget.get();
    }
    // Each effect reads the last image and writes the other buffer
    RenderTexture* source = &target;
    RenderTexture* destination = spare;
    for (ImageEffect* effect : effects) {
        effect->OnRenderImage(*source, *destination);
        std::swap(source, destination);
    }
    if (source != &target) m_backend->Blit(*source, target, nullptr);
}

// The scene to the screen: smoothed by the quality step's filter, which also scales it up,
// or only scaled up (filtered) where the step smooths nothing
void Graphics::Resolve(RenderTexture& scene) {
    if (&scene == m_screen.get()) return;
    const Material* filter = nullptr;
    switch (CurrentQuality().antialias) {
        case AntialiasMode::None: break;
        case AntialiasMode::EdgeBlend: filter = m_edgeBlend.get(); break;
        case AntialiasMode::Fxaa: filter = m_antialias.get(); break;
    }
    m_backend->Blit(scene, *m_screen, filter);
}

namespace {

// The screen layers draw into the finished image at its own size
class OutputPass final : public ScreenPass {
public:
    OutputPass(RenderBackend& backend, RenderTexture& target, RenderStats& stats)
        : m_backend(backend), m_target(target), m_stats(stats) {}
    glm::ivec2 TargetSize() const override { return {m_target.Width(), m_target.Height()}; }
    void Draw(const ScreenGeometry& geometry) override { m_backend.DrawScreen(m_target, geometry, m_stats); }
    const RenderStats& Stats() const override { return m_stats; }

private:
    RenderBackend& m_backend;
    RenderTexture& m_target;
    RenderStats& m_stats;
};

}  // namespace

void Graphics::DrawScreenLayers() {
    m_screenStats = RenderStats();
    OutputPass pass(*m_backend, *m_screen, m_screenStats);
    ScreenLayers::DrawAll(pass);
    m_stats.Add(m_screenStats);
}

void Graphics::RenderOverlay(const FrameLighting& lighting) {
    if (m_overlay.Empty()) return;
    m_list.Clear();
    m_overlay.Fill(m_list);
    m_list.Build(BatchMode::Instanced);
    CameraView view;
    view.width = m_screen->Width();
    view.height = m_screen->Height();
    view.viewProjection = glm::ortho(0.0f, float(view.width), 0.0f, float(view.height), -1.0f, 1.0f);
    view.view = glm::mat4(1.0f);
    view.projection = view.viewProjection;
    CameraPass pass{m_screen.get(), CameraClearFlags::Nothing, Color::Black, false};
    pass.depthTest = false;
    m_backend->DrawCamera(view, pass, lighting, m_list, m_stats);
    m_overlay.Clear();
}

void Graphics::Present() {
    if (!m_window) return;
    m_backend->PresentToScreen(*m_screen, m_window->DrawableSize());
    m_window->Present();
}

void Graphics::Finish() { m_backend->Finish(); }

std::optional<Image> Graphics::Capture() {
    // Read straight into the image and turned the right way up in place: a second copy of a
    // large frame is megabytes at the screenshot's moment
    Image image;
    image.pixels.resize(size_t(m_screen->Width()) * size_t(m_screen->Height()));
    if (!m_backend->ReadPixels(*m_screen, 0, m_screen->Height(), image.pixels.data())) return std::nullopt;
    image.width = m_screen->Width();
    image.height = m_screen->Height();
    size_t w = size_t(image.width);
    for (size_t top = 0, bottom = size_t(image.height) - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.pixels.begin() + ptrdiff_t(top * w), image.pixels.begin() + ptrdiff_t((top + 1) * w),
                         image.pixels.begin() + ptrdiff_t(bottom * w));
    return image;
}

// The frame is read and written a band of rows at a time, top first: a large screenshot then
// costs a band of pixels instead of one more copy of the frame, and the file's own buffers
bool Graphics::SaveScreenshot(const std::string& path) {
    const int width = m_screen->Width(), height = m_screen->Height();
    constexpr int kBandRows = 32;
    std::vector<Color32> band(size_t(width) * size_t(std::min(kBandRows, height)));
    if (!m_backend->ReadPixels(*m_screen, std::max(height - kBandRows, 0), std::min(kBandRows, height), band.data())) {
        Log::Error("SCREENSHOT", "Nothing to capture for " + path + ": the null renderer draws no pixels");
        return false;
    }
    // Opaque: the frame's alpha is what blending left, not a picture's
    PngWriter png(path, width, height, false);
    const size_t w = size_t(width);
    for (int top = 0; png.Ok() && top < height; top += kBandRows) {
        int rows = std::min(kBandRows, height - top);
        // Read bottom to top, so the band's last row is its top one
        if (top > 0 && !m_backend->ReadPixels(*m_screen, height - top - rows, rows, band.data())) break;
        for (int r = rows - 1; r >= 0; --r) png.WriteRows(band.data() + size_t(r) * w, 1);
    }
    if (!png.Finish()) {
        Log::Error("SCREENSHOT", "Cannot write " + path);
        return false;
    }
    Log::Info("SCREENSHOT", "Wrote " + path + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return true;
}

void Graphics::ScheduleScreenshot(std::string path, uint64_t frame) {
    m_screenshotPath = std::move(path);
    m_screenshotFrame = frame;
    m_screenshotResult.reset();
}

void Graphics::Blit(RenderTexture& source, RenderTexture& destination, const Material* material) {
    if (g_current) g_current->m_backend->Blit(source, destination, material);
}

}  // namespace Engine
