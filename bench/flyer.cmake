# A burst of 50 flying coins beside the same frames without it
slashway_bench(flyer_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FlyerBench.cpp
  DEPS game_ui engine_loop engine_render engine_anim)
target_compile_definitions(flyer_bench PRIVATE SLASHWAY_PROJECT_ASSETS="${PROJECT_SOURCE_DIR}/assets")
