#include "progression/skins/SkinComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "flow/levels/LevelPrefabNameBuilder.h"
#include "progression/skins/EquipSkinTrigger.h"
#include "progression/skins/SkinIngameObject.h"
#include "progression/skins/SkinMeshes.h"
#include "progression/skins/SkinObject3D.h"
#include "progression/skins/SkinPreviewCamera.h"
#include "progression/skins/SkinPreviewObject.h"
#include "progression/skins/SkinSystem.h"

namespace Game::Skins {

void RegisterSkinTypes() {
    Engine::TypeRegistry::RegisterComponent<SkinSystem>("SkinSystem");
    Engine::TypeRegistry::RegisterComponent<SkinObject>("SkinObject");
    Engine::TypeRegistry::RegisterComponent<SkinObject3D>("SkinObject3D");
    Engine::TypeRegistry::RegisterComponent<SkinIngameObject>("SkinIngameObject");
    Engine::TypeRegistry::RegisterComponent<SkinPreviewObject>("SkinPreviewObject");
    Engine::TypeRegistry::RegisterComponent<SkinPreviewCamera>("SkinPreviewCamera");
    Engine::TypeRegistry::RegisterComponent<Triggers::EquipSkinTrigger>("EquipSkinTrigger");
    RegisterSkinMeshes();
    // A level offers a try skin when it holds the trigger anywhere, switched off or not: the
    // trigger only decides at run time whether there is a skin left to try
    Levels::LevelPrefabNameBuilder::SetFeatureProbe(Levels::LevelFeature::TrySkin, [](const Engine::GameObject& root) {
        return root.GetComponentInChildren<Triggers::EquipSkinTrigger>(true) != nullptr;
    });
}

}  // namespace Game::Skins
