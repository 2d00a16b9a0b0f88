#include "flow/levels/ScenePrefabBase.h"

#include "engine/core/GameObject.h"
#include "engine/render/MaterialAsset.h"

namespace Helpers {

void ScenePrefabBase::Describe(Engine::FieldList<ScenePrefabBase>& f) {
    f.Field("m_overrideRenderSettings", &ScenePrefabBase::m_overrideRenderSettings);
    f.Field("m_skyBoxMaterial", &ScenePrefabBase::m_skyBoxMaterial);
    f.Field("m_ambientMode", &ScenePrefabBase::m_ambientMode);
    f.Field("m_ambientSkyColor", &ScenePrefabBase::m_ambientSkyColor);
    f.Field("m_ambientEquatorColor", &ScenePrefabBase::m_ambientEquatorColor);
    f.Field("m_ambientGroundColor", &ScenePrefabBase::m_ambientGroundColor);
    f.Field("m_ambientIntensity", &ScenePrefabBase::m_ambientIntensity);
    f.Field("m_enableFog", &ScenePrefabBase::m_enableFog);
    f.Field("m_fogColor", &ScenePrefabBase::m_fogColor);
    f.Field("m_directionalLightIntensity", &ScenePrefabBase::m_directionalLightIntensity);
    f.Field("m_directionalLightColor", &ScenePrefabBase::m_directionalLightColor);
}

void ScenePrefabBase::Start() { ApplySceneLook(); }

void ScenePrefabBase::ApplySceneLook() {
    if (!m_overrideRenderSettings) return;
    Engine::RenderSettings& look = Engine::RenderSettings::Current();
    // A missing or unreadable sky is logged by the loader; the default sky shows instead
    look.skybox = m_skyBoxMaterial.IsSet() ? Engine::LoadMaterial(m_skyBoxMaterial.address) : nullptr;
    look.ambientMode = m_ambientMode;
    look.ambientSkyColor = m_ambientSkyColor;
    look.ambientEquatorColor = m_ambientEquatorColor;
    look.ambientGroundColor = m_ambientGroundColor;
    look.ambientIntensity = m_ambientIntensity;
    look.fog = m_enableFog;
    look.fogColor = m_fogColor;

    Engine::GameObject* sun = Engine::GameObject::FindWithTag("DirectionalLight");
    _directionalLight = sun ? sun->GetComponent<Engine::Light>() : nullptr;
    if (Engine::Light* light = _directionalLight.Get()) {
        light->SetIntensity(m_directionalLightIntensity);
        light->SetColor(m_directionalLightColor);
    }
}

}  // namespace Helpers
