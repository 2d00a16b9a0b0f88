#include "engine/render/RenderComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

void RegisterRenderComponents() {
    TypeRegistry::RegisterComponent<MeshFilter>("MeshFilter");
    TypeRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
    TypeRegistry::RegisterComponent<Camera>("Camera");
    TypeRegistry::RegisterComponent<Light>("Light");
    TypeRegistry::RegisterComponent<TrailRenderer>("TrailRenderer");
    TypeRegistry::RegisterComponent<ParticleSystem>("ParticleSystem");
    TypeRegistry::RegisterRecord<MaterialData>("Material");
}

}  // namespace Engine
