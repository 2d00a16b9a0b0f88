#include "engine/render/GpuResources.h"

#include <vector>

#include "engine/render/GlApi.h"

namespace Engine::GpuResources {
namespace {

uint32_t g_generation = 0;
bool g_open = false;
std::vector<uint32_t> g_vertexArrays;
std::vector<uint32_t> g_buffers;
std::vector<uint32_t> g_textures;
std::vector<uint32_t> g_framebuffers;
std::vector<uint32_t> g_renderbuffers;

void Queue(uint32_t generation, std::vector<uint32_t>& list, uint32_t id) {
    if (g_open && generation == g_generation && id != 0) list.push_back(id);
}

void ClearQueues() {
    g_vertexArrays.clear();
    g_buffers.clear();
    g_textures.clear();
    g_framebuffers.clear();
    g_renderbuffers.clear();
}

}  // namespace

uint32_t CurrentGeneration() { return g_open ? g_generation : 0; }

void ReleaseMesh(uint32_t generation, uint32_t vertexArray, uint32_t vertexBuffer, uint32_t indexBuffer) {
    Queue(generation, g_vertexArrays, vertexArray);
    Queue(generation, g_buffers, vertexBuffer);
    Queue(generation, g_buffers, indexBuffer);
}

void ReleaseTexture(uint32_t generation, uint32_t texture) { Queue(generation, g_textures, texture); }

void ReleaseTarget(uint32_t generation, uint32_t framebuffer, uint32_t depthBuffer) {
    Queue(generation, g_framebuffers, framebuffer);
    Queue(generation, g_renderbuffers, depthBuffer);
}

void BeginGeneration() {
    ++g_generation;
    g_open = true;
    ClearQueues();
}

void EndGeneration() {
    g_open = false;
    ClearQueues();
}

void DeleteReleased() {
    if (!g_open || !GL::IsLoaded()) return;
    if (!g_vertexArrays.empty()) GL::DeleteVertexArrays(GLsizei(g_vertexArrays.size()), g_vertexArrays.data());
    if (!g_buffers.empty()) GL::DeleteBuffers(GLsizei(g_buffers.size()), g_buffers.data());
    if (!g_textures.empty()) GL::DeleteTextures(GLsizei(g_textures.size()), g_textures.data());
    if (!g_framebuffers.empty()) GL::DeleteFramebuffers(GLsizei(g_framebuffers.size()), g_framebuffers.data());
    if (!g_renderbuffers.empty()) GL::DeleteRenderbuffers(GLsizei(g_renderbuffers.size()), g_renderbuffers.data());
    ClearQueues();
}

}  // namespace Engine::GpuResources
