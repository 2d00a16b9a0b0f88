slashway_bench(frame_cost_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameCostBench.cpp
  DEPS slashway_app)
