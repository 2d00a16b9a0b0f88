slashway_library(game_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EventManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Timer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/helpers/HelperFunctions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pool/ObjectPool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pool/DestroyTimer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pool/PoolComponents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config/ConfigTypes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config/GameConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config/PlayerToLevelsConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config/SkinData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config/SkinsDataConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config/SoundTable.cpp
  DEPS engine_core engine_time engine_platform engine_assets)
