#pragma once

namespace Engine {

// Makes the render components (MeshFilter, MeshRenderer, Camera, Light, TrailRenderer,
// ParticleSystem) and the "Material" asset type known to data; once, at start-up
void RegisterRenderComponents();

}  // namespace Engine
