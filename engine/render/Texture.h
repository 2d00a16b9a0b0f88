#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

// An RGBA image the shaders sample. Rows run bottom to top, as GL stores them
class Texture {
public:
    Texture(int width, int height, std::vector<Color32> pixels, std::string name = "Texture");
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Plain white; what a material without a texture samples
    static std::shared_ptr<Texture> White();
    // A round spot fading to transparent at its rim, for particles
    static std::shared_ptr<Texture> SoftCircle();
    // A PNG (or any image stb_image reads) at an asset address such as "textures/Grass";
    // null, with the reason logged, when it cannot be read
    static std::shared_ptr<Texture> Load(std::string_view address);

    const std::string& Name() const { return m_name; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<Color32>& Pixels() const { return m_pixels; }
    // Same size as before, one pixel each
    void SetPixels(std::vector<Color32> pixels);

    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode filter) {
        m_filter = filter;
        ++m_version;
    }
    TextureWrap Wrap() const { return m_wrap; }
    void SetWrap(TextureWrap wrap) {
        m_wrap = wrap;
        ++m_version;
    }
    uint64_t Version() const { return m_version; }

    // Engine side: the GPU copy, owned by the renderer's backend
    struct GpuData {
        uint32_t texture = 0;
        uint32_t generation = 0;
        uint64_t version = 0;
    };
    GpuData& Gpu() const { return m_gpu; }

protected:
    Texture(int width, int height, std::string name);

    std::string m_name;
    int m_width = 0;
    int m_height = 0;
    std::vector<Color32> m_pixels;
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrap m_wrap = TextureWrap::Repeat;
    uint64_t m_version = 1;
    mutable GpuData m_gpu;
};

// A texture the GPU draws into: a camera's target, or a step of an image effect. Its pixels
// live on the GPU only
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, bool withDepth, std::string name = "RenderTexture");
    ~RenderTexture() override;

    bool HasDepth() const { return m_withDepth; }
    // The window's own framebuffer as a target (no depth, nothing to sample): the finished
    // frame is drawn there instead of into an image copied in, which costs a full-screen copy
    // a frame and the image's memory
    static std::shared_ptr<RenderTexture> Window(int width, int height);
    bool IsWindow() const { return m_window; }

    // Engine side
    struct TargetData {
        uint32_t framebuffer = 0;
        uint32_t depthBuffer = 0;
        uint32_t generation = 0;
    };
    TargetData& Target() const { return m_target; }

private:
    bool m_withDepth;
    bool m_window = false;
    mutable TargetData m_target;
};

}  // namespace Engine
