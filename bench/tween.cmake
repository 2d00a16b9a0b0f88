slashway_bench(tween_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp
  DEPS engine_tween engine_core)
