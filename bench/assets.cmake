slashway_bench(template_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TemplateBench.cpp
  DEPS engine_assets engine_core)
