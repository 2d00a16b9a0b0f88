#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ScreenGeometry.h"

namespace Engine {

struct RenderStats;
class Texture;

// Engine side of the GL backend: draws screen geometry (the UI) with a program of its own,
// over the bound target, without touching the scene's depth. Vertex buffers are kept per
// owner and uploaded again only when the geometry's version changes
class GlScreenPass {
public:
    // The GL name of a texture, made or updated first
    using TextureName = std::function<uint32_t(const Texture&)>;

    GlScreenPass();
    ~GlScreenPass();
    GlScreenPass(const GlScreenPass&) = delete;
    GlScreenPass& operator=(const GlScreenPass&) = delete;

    void Draw(const ScreenGeometry& geometry, glm::ivec2 targetSize, const TextureName& textureName,
              const Texture& white, RenderStats& stats);

private:
    struct Buffer {
        uint32_t array = 0;
        uint32_t vertices = 0;
        uint64_t version = 0;
        uint64_t lastFrame = 0;
    };

    Buffer& BufferFor(const ScreenGeometry& geometry);
    void EnsureIndices(size_t quads);
    uint32_t CoverageName(const CoverageTexture& texture);

    uint32_t m_program = 0;
    int m_spaceLocation = -1;
    uint32_t m_indices = 0;
    size_t m_indexQuads = 0;
    std::unordered_map<const void*, Buffer> m_buffers;
    uint64_t m_frame = 0;
};

}  // namespace Engine
