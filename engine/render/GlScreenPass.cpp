#include "engine/render/GlScreenPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/render/GlApi.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GpuResources.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

const char* kVertex = R"(layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_sample;
uniform vec2 u_space;
out vec2 v_uv;
out vec4 v_color;
out float v_sample;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_sample = a_sample;
    gl_Position = vec4(a_position / u_space * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(in vec2 v_uv;
in vec4 v_color;
in float v_sample;
uniform sampler2D u_texture;
uniform sampler2D u_coverage;
out vec4 o_color;
void main() {
    vec4 c = v_color;
    if (v_sample > 1.5) c.a *= texture(u_coverage, v_uv).r;
    else if (v_sample > 0.5) c *= texture(u_texture, v_uv);
    o_color = c;
}
)";

}  // namespace

GlScreenPass::GlScreenPass() {
    m_program = GlShaders::BuildProgram(kVertex, kFragment, "", "screen");
    GL::Uniform1i(GL::GetUniformLocation(m_program, "u_texture"), 0);
    GL::Uniform1i(GL::GetUniformLocation(m_program, "u_coverage"), 1);
    m_spaceLocation = GL::GetUniformLocation(m_program, "u_space");
    GL::GenBuffers(1, &m_indices);
}

GlScreenPass::~GlScreenPass() {
    for (auto& [owner, b] : m_buffers) {
        GL::DeleteVertexArrays(1, &b.array);
        GL::DeleteBuffers(1, &b.vertices);
    }
    GL::DeleteBuffers(1, &m_indices);
    GL::DeleteProgram(m_program);
}

void GlScreenPass::EnsureIndices(size_t quads) {
    if (quads <= m_indexQuads) return;
    size_t count = std::max(quads, m_indexQuads * 2);
    std::vector<uint32_t> indices(count * 6);
    for (size_t q = 0; q < count; ++q) {
        uint32_t v = uint32_t(q * 4);
        uint32_t* i = &indices[q * 6];
        i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
    }
    GL::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    GL::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    m_indexQuads = count;
}

GlScreenPass::Buffer& GlScreenPass::BufferFor(const ScreenGeometry& geometry) {
    ++m_frame;
    Buffer& b = m_buffers[geometry.owner];
    if (!b.array) {
        GL::GenVertexArrays(1, &b.array);
        GL::GenBuffers(1, &b.vertices);
        GL::BindVertexArray(b.array);
        GL::BindBuffer(GL_ARRAY_BUFFER, b.vertices);
        constexpr GLsizei stride = sizeof(ScreenVertex);
        GL::EnableVertexAttribArray(0);
        GL::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(ScreenVertex, position)));
        GL::EnableVertexAttribArray(1);
        GL::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ScreenVertex, uv)));
        GL::EnableVertexAttribArray(2);
        GL::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                reinterpret_cast<void*>(offsetof(ScreenVertex, color)));
        GL::EnableVertexAttribArray(3);
        GL::VertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(ScreenVertex, sample)));
    }
    GL::BindVertexArray(b.array);
    GL::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    if (geometry.version == 0 || geometry.version != b.version) {
        GL::BindBuffer(GL_ARRAY_BUFFER, b.vertices);
        GL::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(geometry.vertexCount * sizeof(ScreenVertex)), geometry.vertices,
                       GL_DYNAMIC_DRAW);
        b.version = geometry.version;
    }
    b.lastFrame = m_frame;
    return b;
}

uint32_t GlScreenPass::CoverageName(const CoverageTexture& texture) {
    CoverageTexture::GpuData& g = texture.Gpu();
    uint32_t generation = GpuResources::CurrentGeneration();
    if (g.generation != generation) g = {0, generation, 0};
    if (g.texture && g.version == texture.Version()) return g.texture;
    bool fresh = !g.texture;
    if (fresh) GL::GenTextures(1, &g.texture);
    // Uploaded on the coverage unit, where the draw binds it anyway: on unit 0 it would take the
    // place of the colour texture the draw loop believes is still bound there
    GL::ActiveTexture(GL_TEXTURE1);
    GL::BindTexture(GL_TEXTURE_2D, g.texture);
    GL::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GL::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   texture.Pixels().data());
    if (fresh) {
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        GL::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    GL::ActiveTexture(GL_TEXTURE0);
    g.version = texture.Version();
    return g.texture;
}

void GlScreenPass::Draw(const ScreenGeometry& geometry, glm::ivec2 targetSize, const TextureName& textureName,
                        const Texture& white, RenderStats& stats) {
    if (geometry.drawCount == 0 || geometry.vertexCount == 0) return;
    GL::Disable(GL_DEPTH_TEST);
    GL::DepthMask(GL_FALSE);
    GL::Disable(GL_CULL_FACE);
    GL::Enable(GL_BLEND);
    GL::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GL::UseProgram(m_program);
    GL::Uniform2f(m_spaceLocation, float(std::max(geometry.space.x, 1)), float(std::max(geometry.space.y, 1)));
    EnsureIndices(geometry.vertexCount / 4);
    BufferFor(geometry);

    glm::vec2 scale = glm::vec2(targetSize) / glm::vec2(glm::max(geometry.space, glm::ivec2(1)));
    uint32_t whiteName = textureName(white);
    uint32_t boundTexture = 0, boundCoverage = 0;
    bool scissor = false;
    for (size_t i = 0; i < geometry.drawCount; ++i) {
        const ScreenDraw& d = geometry.draws[i];
        if (d.quadCount == 0) continue;
        uint32_t texture = d.texture ? textureName(*d.texture) : whiteName;
        uint32_t coverage = d.coverage ? CoverageName(*d.coverage) : whiteName;
        if (texture != boundTexture) {
            GL::ActiveTexture(GL_TEXTURE0);
            GL::BindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (coverage != boundCoverage) {
            GL::ActiveTexture(GL_TEXTURE1);
            GL::BindTexture(GL_TEXTURE_2D, coverage);
            GL::ActiveTexture(GL_TEXTURE0);
            boundCoverage = coverage;
        }
        if (d.clipped) {
            if (!scissor) GL::Enable(GL_SCISSOR_TEST);
            scissor = true;
            int x0 = int(std::floor(d.clip.x * scale.x)), y0 = int(std::floor(d.clip.y * scale.y));
            int x1 = int(std::ceil((d.clip.x + d.clip.width) * scale.x));
            int y1 = int(std::ceil((d.clip.y + d.clip.height) * scale.y));
            GL::Scissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else if (scissor) {
            GL::Disable(GL_SCISSOR_TEST);
            scissor = false;
        }
        GL::DrawElements(GL_TRIANGLES, GLsizei(d.quadCount * 6), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(size_t(d.firstQuad) * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += int(d.quadCount) * 2;
    }
    if (scissor) GL::Disable(GL_SCISSOR_TEST);
    GL::BindVertexArray(0);
    GL::Enable(GL_DEPTH_TEST);
    GL::DepthMask(GL_TRUE);
    // Buffers of canvases that stopped drawing go after a while
    std::erase_if(m_buffers, [&](auto& entry) {
        if (m_frame - entry.second.lastFrame < 600) return false;
        GL::DeleteVertexArrays(1, &entry.second.array);
        GL::DeleteBuffers(1, &entry.second.vertices);
        return true;
    });
}

}  // namespace Engine
