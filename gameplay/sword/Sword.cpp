#include "gameplay/sword/Sword.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/sword/SwordCollisionHandler.h"

namespace Game::Players {

Sword::Sword() { _mainCamera = Engine::Camera::Main(); }

void Sword::Describe(Engine::FieldList<Sword>& f) {
    f.Field("near", &Sword::near);
    f.Field("far", &Sword::far);
    f.Field("mesh", &Sword::mesh);
    f.Field("colliders", &Sword::colliders);
    f.Field("swordCollisionHandler", &Sword::swordCollisionHandler);
}

SwordCollisionHandler* Sword::GetSwordCollisionHandler() const { return swordCollisionHandler.Get(); }

void Sword::SetMeshVisible(bool visible) {
    if (!mesh) return;
    for (Engine::MeshRenderer* renderer : mesh->GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true))
        renderer->SetEnabled(visible);
}

void Sword::SetTrailRenderersEnabled(bool enabled) {
    for (const auto& trail : _trailRenderers)
        if (trail) trail->SetEnabled(enabled);
}

void Sword::SetCollidersEnabled(bool enabled) {
    for (const auto& collider : colliders)
        if (collider) collider->GetGameObject()->SetActive(enabled);
}

glm::vec2 Sword::GetMouseDelta() { return {}; }
glm::vec3 Sword::ConvertTo3DPos(glm::vec2, float) const { return {}; }
bool Sword::IsValidScreenPos(glm::vec2) const { return false; }
void Sword::Start() {}
void Sword::Update() {}

}  // namespace Game::Players
