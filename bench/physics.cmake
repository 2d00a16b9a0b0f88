find_package(Bullet REQUIRED)
slashway_bench(physics_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PhysicsBench.cpp
  DEPS engine_physics engine_core)
# The peer drives Bullet directly
target_include_directories(physics_bench SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
