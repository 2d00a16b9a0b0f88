slashway_bench(slice_object_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SliceObjectBench.cpp
  DEPS game_gameplay game_core engine_slicer_render engine_slicer engine_physics engine_render engine_loop engine_core)
