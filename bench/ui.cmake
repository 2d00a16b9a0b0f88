# Peer: Dear ImGui building the same widgets' draw lists (Debian's static libimgui, which needs stb)
find_library(IMGUI_LIBRARY imgui)
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui)
if(IMGUI_LIBRARY AND IMGUI_INCLUDE_DIR)
  # Debian builds its ImGui against the shared stb library
  find_library(STB_LIBRARY stb)
  set(imgui_deps ${IMGUI_LIBRARY})
  if(STB_LIBRARY)
    list(APPEND imgui_deps ${STB_LIBRARY})
  endif()
  slashway_bench(ui_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/UiBench.cpp
    DEPS engine_ui engine_render engine_core ${imgui_deps})
  target_include_directories(ui_bench PRIVATE ${IMGUI_INCLUDE_DIR})
else()
  message(STATUS "Dear ImGui not found: the UI benchmark is not built (scripts/install-deps.sh installs libimgui-dev)")
endif()
