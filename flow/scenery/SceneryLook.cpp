#include "flow/scenery/SceneryLook.h"

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"

namespace Game::Scenery {

void SceneryLook::Describe(Engine::FieldList<SceneryLook>& f) {
    f.Field("m_fogMode", &SceneryLook::m_fogMode);
    f.Field("m_fogStartDistance", &SceneryLook::m_fogStartDistance);
    f.Field("m_fogEndDistance", &SceneryLook::m_fogEndDistance);
    f.Field("m_fogDensity", &SceneryLook::m_fogDensity);
    f.Field("m_setSunRotation", &SceneryLook::m_setSunRotation);
    f.Field("m_sunRotation", &SceneryLook::m_sunRotation);
}

void SceneryLook::Start() { Apply(); }

void SceneryLook::Apply() const {
    Engine::RenderSettings& look = Engine::RenderSettings::Current();
    look.fogMode = m_fogMode;
    look.fogStartDistance = m_fogStartDistance;
    look.fogEndDistance = m_fogEndDistance;
    look.fogDensity = m_fogDensity;
    if (!m_setSunRotation) return;
    if (Engine::GameObject* sun = Engine::GameObject::FindWithTag("DirectionalLight"))
        sun->GetTransform()->SetRotation(Engine::Math::Euler(m_sunRotation));
}

}  // namespace Game::Scenery
