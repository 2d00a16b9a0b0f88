#include "core/effects/DisableMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Helpers {

// Every drawing component derives from the engine's renderer: meshes, particles, trails
void DisableMeshRenderer::Start() {
    for (Engine::Renderer* renderer : GetComponents<Engine::Renderer>()) renderer->SetEnabled(false);
}

}  // namespace Helpers
