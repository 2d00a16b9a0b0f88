#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/render/GpuResources.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

Texture::Texture(int width, int height, std::vector<Color32> pixels, std::string name)
    : m_name(std::move(name)), m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_pixels(std::move(pixels)) {
    SW_ASSERT(m_pixels.size() == size_t(m_width) * size_t(m_height), "one pixel per texel");
    m_pixels.resize(size_t(m_width) * size_t(m_height), Color32(255, 255, 255, 255));
}

Texture::Texture(int width, int height, std::string name)
    : m_name(std::move(name)), m_width(std::max(width, 1)), m_height(std::max(height, 1)) {}

Texture::~Texture() { GpuResources::ReleaseTexture(m_gpu.generation, m_gpu.texture); }

void Texture::SetPixels(std::vector<Color32> pixels) {
    SW_ASSERT(pixels.size() == m_pixels.size(), "one pixel per texel");
    if (pixels.size() != m_pixels.size()) return;
    m_pixels = std::move(pixels);
    ++m_version;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white =
        std::make_shared<Texture>(1, 1, std::vector<Color32>{Color32(255, 255, 255, 255)}, "White");
    return white;
}

std::shared_ptr<Texture> Texture::SoftCircle() {
    static std::shared_ptr<Texture> circle = [] {
        constexpr int kSize = 64;
        std::vector<Color32> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float dx = (float(x) + 0.5f) / kSize * 2.0f - 1.0f, dy = (float(y) + 0.5f) / kSize * 2.0f - 1.0f;
                float r = std::sqrt(dx * dx + dy * dy);
                // A bright core with a soft glow around it
                float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                a = a * a * (3.0f - 2.0f * a);
                pixels[size_t(y * kSize + x)] = Color32(255, 255, 255, uint8_t(std::lround(a * 255.0f)));
            }
        auto texture = std::make_shared<Texture>(kSize, kSize, std::move(pixels), "SoftCircle");
        texture->SetWrap(TextureWrap::Clamp);
        return texture;
    }();
    return circle;
}

std::shared_ptr<Texture> Texture::Load(std::string_view address) {
    std::string relative = Assets::PathOf(address);
    if (relative.empty()) {
        Log::Error("TEXTURE", "No image at \"" + std::string(address) + "\"");
        return nullptr;
    }
    // The catalogue names files relative to the asset root
    std::string path = (std::filesystem::path(Assets::Root()) / relative).string();
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("TEXTURE", "Cannot read " + path + ": " + stbi_failure_reason());
        return nullptr;
    }
    std::vector<Color32> pixels(size_t(w) * size_t(h));
    std::copy_n(reinterpret_cast<const Color32*>(data), pixels.size(), pixels.data());
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels), std::string(address));
}

RenderTexture::RenderTexture(int width, int height, bool withDepth, std::string name)
    : Texture(width, height, std::move(name)), m_withDepth(withDepth) {
    m_wrap = TextureWrap::Clamp;
}

std::shared_ptr<RenderTexture> RenderTexture::Window(int width, int height) {
    auto target = std::make_shared<RenderTexture>(width, height, false, "Window");
    target->m_window = true;
    return target;
}

RenderTexture::~RenderTexture() {
    GpuResources::ReleaseTarget(m_target.generation, m_target.framebuffer, m_target.depthBuffer);
}

}  // namespace Engine
