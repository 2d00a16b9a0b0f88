slashway_bench(save_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaveBench.cpp
  DEPS game_core)

# The peer: the .NET binary formatter under Mono, doing the same round trip in its own process
find_program(SLASHWAY_MCS mcs)
find_program(SLASHWAY_MONO mono)
if(SLASHWAY_MCS AND SLASHWAY_MONO)
  set(save_peer ${CMAKE_BINARY_DIR}/bench-peer/Assembly-CSharp.exe)
  add_custom_command(OUTPUT ${save_peer}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bench-peer
    COMMAND ${SLASHWAY_MCS} -nologo -optimize+ -out:${save_peer} ${PROJECT_SOURCE_DIR}/tests/interop/SaveInterop.cs
    DEPENDS ${PROJECT_SOURCE_DIR}/tests/interop/SaveInterop.cs
    COMMENT "Compiling the binary formatter peer of save_bench")
  add_custom_target(save_bench_peer DEPENDS ${save_peer})
  add_dependencies(save_bench save_bench_peer)
  target_compile_definitions(save_bench PRIVATE SAVE_PEER_MONO="${SLASHWAY_MONO}" SAVE_PEER="${save_peer}")
endif()
