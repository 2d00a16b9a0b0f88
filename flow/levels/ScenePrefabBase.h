#pragma once

#include "core/config/AssetKinds.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace Helpers {

// Base of every level root: the scene look a level may impose when it starts
class ScenePrefabBase : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<ScenePrefabBase>& f);

    // With the override on: the level's sky, ambient light and fog become the scene's, and the
    // object tagged "DirectionalLight" gets the level's sun intensity and colour
    void ApplySceneLook();

    Engine::Light* DirectionalLight() const { return _directionalLight.Get(); }

protected:
    // Subclasses that override Start call this one first
    void Start() override;

    bool m_overrideRenderSettings = false;
    Engine::AssetRef<Data::Configs::MaterialAsset> m_skyBoxMaterial;
    Engine::AmbientMode m_ambientMode = Engine::AmbientMode::Skybox;
    Engine::Color m_ambientSkyColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color m_ambientEquatorColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color m_ambientGroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    float m_ambientIntensity = 1.0f;
    bool m_enableFog = false;
    Engine::Color m_fogColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_directionalLightIntensity = 0.9f;
    Engine::Color m_directionalLightColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The scene's main light, found when the level starts
    Engine::Handle<Engine::Light> _directionalLight;
};

}  // namespace Helpers
