slashway_bench(spline_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SplineBench.cpp
  DEPS engine_spline engine_core engine_platform)
