#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Game::Projectiles {

// A shield on an enemy, its collider on the layer "Protector": it blocks the sword, flings it
// away with its input off for a moment, and takes projectile hits in the enemy's place
class Protector : public Engine::Behaviour {
public:
    // `other` struck the shield at `contactPos`: the sword's blade object (blocked, knocked
    // away) or a projectile's object (only the effect, sound, vibration and reaction)
    void HandleCollision(Engine::GameObject* other, const glm::vec3& contactPos);

    static void Describe(Engine::FieldList<Protector>& f);

    bool m_knockbackSword = true;
    bool m_disableInput = true;
    Engine::AssetRef<Engine::Template> m_objToSpawnOnSwordHit;
    // Fired "blocked" on a hit; the animator on the same object when not set
    Engine::Handle<Engine::Animator> l_animator;

protected:
    void Awake() override;

private:
    void BlockSword(Engine::GameObject& blade);
};

}  // namespace Game::Projectiles
