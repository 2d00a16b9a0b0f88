slashway_bench(slicer_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SlicerBench.cpp
  DEPS engine_slicer)

# The peer: CGAL's mesh clipper (header-only; GMP and MPFR for its exact predicates). Without
# it the benchmark still measures the slicer alone
set(CGAL_SKIP_CMAKE_HOOKS ON)
set(CGAL_DO_NOT_WARN_ABOUT_CMAKE_BUILD_TYPE TRUE)
find_package(CGAL QUIET)
if(CGAL_FOUND)
  target_link_libraries(slicer_bench PRIVATE CGAL::CGAL)
  target_compile_definitions(slicer_bench PRIVATE SLICER_BENCH_CGAL=1)
else()
  message(STATUS "CGAL not found: slicer_bench measures the slicer without its peer")
  target_compile_definitions(slicer_bench PRIVATE SLICER_BENCH_CGAL=0)
endif()
