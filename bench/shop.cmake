# Peer: the same shop built afresh (the window and a tile per skin), as a shop that built its
# tiles on each opening would
slashway_bench(shop_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShopBench.cpp
  DEPS slashway_app)
target_compile_definitions(shop_bench PRIVATE SLASHWAY_PROJECT_ASSETS="${PROJECT_SOURCE_DIR}/assets")
