#include "core/effects/AutoDestroyParticle.h"

#include "engine/render/ParticleSystem.h"

namespace Helpers {

void AutoDestroyParticle::Describe(Engine::FieldList<AutoDestroyParticle>& f) {
    f.Field("m_objectToDestroy", &AutoDestroyParticle::m_objectToDestroy);
}

void AutoDestroyParticle::Start() {
    m_particleSystem = GetComponent<Engine::ParticleSystem>();
    if (Engine::ParticleSystem* ps = m_particleSystem.Get()) ps->SetLooping(false);
}

void AutoDestroyParticle::Update() {
    Engine::ParticleSystem* ps = m_particleSystem.Get();
    if (ps && ps->IsAlive()) return;
    if (m_handle.IsValid()) m_handle.Free();
    else if (Engine::GameObject* target = m_objectToDestroy.Get()) Engine::Object::Destroy(target);
    else Engine::Object::Destroy(GetGameObject());
}

}  // namespace Helpers
