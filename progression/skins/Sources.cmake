list(APPEND progression_sources
  skins/SkinSystem.cpp
  skins/SkinObjectBase.cpp
  skins/SkinObject3D.cpp
  skins/SkinIngameObject.cpp
  skins/SkinPreviewObject.cpp
  skins/SkinPreviewCamera.cpp
  skins/EquipSkinTrigger.cpp
  skins/SkinMeshes.cpp
  skins/SkinComponents.cpp)
