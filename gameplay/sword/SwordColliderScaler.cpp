#include "gameplay/sword/SwordColliderScaler.h"

#include "core/config/WeaponData.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "gameplay/sword/Sword.h"

namespace Game::Players {

void SwordColliderScaler::Describe(Engine::FieldList<SwordColliderScaler>& f) {
    f.Field("m_colliders", &SwordColliderScaler::m_colliders);
}

void SwordColliderScaler::Start() {
    m_originalScales.clear();
    for (const auto& collider : m_colliders)
        m_originalScales.push_back(collider ? collider->GetTransform()->LocalScale() : glm::vec3(1.0f));
}

void SwordColliderScaler::Update() {
    const Data::Serializables::WeaponData* weapon = Sword::EquippedWeapon();
    if (!weapon || weapon->colliderScale <= 0.0f) return;
    for (size_t i = 0; i < m_colliders.size() && i < m_originalScales.size(); ++i) {
        if (!m_colliders[i]) continue;
        const glm::vec3 original = m_originalScales[i];
        m_colliders[i]->GetTransform()->SetLocalScale({original.x, original.y, original.z * weapon->colliderScale});
    }
}

}  // namespace Game::Players
