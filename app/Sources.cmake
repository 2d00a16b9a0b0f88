slashway_library(slashway_app
  SOURCES CommandLine.cpp GameApp.cpp GameTypes.cpp AutoplayBot.cpp
  DEPS game_audio game_ui game_progression game_flow game_scenery game_common game_core engine_spline engine_ui engine_anim engine_physics engine_assets engine_loop engine_render engine_core engine_platform)

if(TARGET game_gameplay)
  target_link_libraries(slashway_app PUBLIC game_gameplay)
endif()

add_executable(slashway main.cpp)
target_link_libraries(slashway PRIVATE slashway_app)
