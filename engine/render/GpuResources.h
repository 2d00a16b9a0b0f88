#pragma once

#include <cstdint>

namespace Engine::GpuResources {

// Each GL backend is a new generation: GPU copies made under an earlier one died with its
// context and are made again rather than reused
uint32_t CurrentGeneration();

// GPU objects whose CPU owner died; the GL backend deletes them at the start of its next
// frame, on the thread that owns the context. Objects of another generation are dropped
void ReleaseMesh(uint32_t generation, uint32_t vertexArray, uint32_t vertexBuffer, uint32_t indexBuffer);
void ReleaseTexture(uint32_t generation, uint32_t texture);
void ReleaseTarget(uint32_t generation, uint32_t framebuffer, uint32_t depthBuffer);

// Engine side: the GL backend opens a generation while it lives and drains the queue
void BeginGeneration();
void EndGeneration();
void DeleteReleased();

}  // namespace Engine::GpuResources
