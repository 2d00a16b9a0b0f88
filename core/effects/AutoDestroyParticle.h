#pragma once

#include "core/pool/ObjectPool.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Helpers {

// Removes an effect once its particles have all died: its object goes back to the pool
// that lent it, or the chosen object (its own by default) is destroyed. The effect is made
// to play once, not loop, on the first frame
class AutoDestroyParticle : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<AutoDestroyParticle>& f);

    // The pool handle that lent this object
    void CreateWithObjectHandle(const ObjectHandle& handle) { m_handle = handle; }
    void SetObjectToDestroy(Engine::GameObject* object) { m_objectToDestroy = object; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Handle<Engine::GameObject> m_objectToDestroy;
    Engine::Handle<Engine::ParticleSystem> m_particleSystem;
    ObjectHandle m_handle;
};

}  // namespace Helpers
