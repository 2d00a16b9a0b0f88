slashway_bench(render_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp
  DEPS engine_render engine_loop engine_core)
