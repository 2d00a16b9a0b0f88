#include "flow/levels/ScenePrefabBase.h"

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

}  // namespace Helpers
