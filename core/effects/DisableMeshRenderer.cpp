#include "core/effects/DisableMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Helpers {

// Only the mesh drawing goes: the object's particles and trails are effects it still shows
void DisableMeshRenderer::Start() {
    for (Engine::MeshRenderer* renderer : GetComponents<Engine::MeshRenderer>()) renderer->SetEnabled(false);
}

}  // namespace Helpers
