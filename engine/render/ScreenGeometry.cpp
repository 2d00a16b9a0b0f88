#include "engine/render/ScreenGeometry.h"

#include <algorithm>
#include <cstring>

#include "engine/render/GpuResources.h"

namespace Engine {

CoverageTexture::CoverageTexture(int width, int height, std::string name)
    : m_name(std::move(name)),
      m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_pixels(size_t(m_width) * size_t(m_height), 0) {}

CoverageTexture::~CoverageTexture() { GpuResources::ReleaseTexture(m_gpu.generation, m_gpu.texture); }

void CoverageTexture::SetPixels(const uint8_t* pixels) {
    if (!pixels) return;
    std::memcpy(m_pixels.data(), pixels, m_pixels.size());
    ++m_version;
}

namespace ScreenLayers {
namespace {

struct Layer {
    int id;
    int order;
    std::function<void(ScreenPass&)> draw;
};

std::vector<Layer>& Layers() {
    static std::vector<Layer> layers;
    return layers;
}

}  // namespace

int Add(int order, std::function<void(ScreenPass&)> draw) {
    static int nextId = 1;
    auto& layers = Layers();
    layers.push_back({nextId, order, std::move(draw)});
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    return nextId++;
}

void Remove(int id) {
    std::erase_if(Layers(), [id](const Layer& l) { return l.id == id; });
}

void DrawAll(ScreenPass& pass) {
    auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i) layers[i].draw(pass);
}

}  // namespace ScreenLayers

}  // namespace Engine
