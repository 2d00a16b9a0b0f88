slashway_bench(event_bus_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventBusBench.cpp
  DEPS game_core)
