slashway_library(slashway_app
  SOURCES CommandLine.cpp GameApp.cpp GameTypes.cpp
  DEPS game_gameplay game_flow game_common game_core engine_spline engine_anim engine_physics engine_assets engine_loop engine_render engine_core engine_platform)

add_executable(slashway main.cpp)
target_link_libraries(slashway PRIVATE slashway_app)
