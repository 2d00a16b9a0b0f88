slashway_library(game_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EventManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Timer.cpp
  DEPS engine_core engine_time engine_platform)
