#include "gameplay/enemies/EnemyTriggerCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "gameplay/ActorInterfaces.h"
#include "gameplay/enemies/Enemy.h"

namespace Game::Enemies {

void EnemyTriggerCollider::Awake() { _enemy = GetComponentInParent<Enemy>(); }

void EnemyTriggerCollider::OnTriggerEnter(Engine::Collider& other) {
    Engine::GameObject* entering = other.GetGameObject();
    const int layer = entering->Layer();
    if (layer != Engine::Layers::NameToLayer("Projectile_Player") &&
        layer != Engine::Layers::NameToLayer("Projectile_Reflected"))
        return;

    auto* projectile = entering->GetComponentInParent<Actors::IProjectile>();
    Enemy* enemy = _enemy.Get();
    if (!projectile || !enemy) return;
    // The projectile's own axes: the cut runs along its flight
    auto* projectileComponent = dynamic_cast<Engine::Component*>(projectile);
    Engine::Transform* flight = projectileComponent ? projectileComponent->GetTransform() : entering->GetTransform();
    enemy->TakeDamageAndSliceOnDeath(flight->Up(), flight->Position(), flight->Forward());
    projectile->DestroySuccess();
}

}  // namespace Game::Enemies
