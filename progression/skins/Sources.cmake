list(APPEND progression_sources
  skins/SkinSystem.cpp
  skins/SkinComponents.cpp)
