list(APPEND gameplay_sources
  sword/Sword.cpp
  sword/SwordCollisionHandler.cpp
  sword/SwordColliderScaler.cpp
  sword/SwordComponents.cpp
  sword/SwordInputEnabler.cpp
  sword/SwordSkinComponent.cpp)
