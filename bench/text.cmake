# Peer: Dear ImGui laying out and drawing the same texts (Debian's static libimgui, which needs stb)
find_library(IMGUI_TEXT_LIBRARY imgui)
find_path(IMGUI_TEXT_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui)
find_library(STB_TEXT_LIBRARY stb)
if(IMGUI_TEXT_LIBRARY AND IMGUI_TEXT_INCLUDE_DIR AND STB_TEXT_LIBRARY)
  slashway_bench(text_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextBench.cpp
    DEPS engine_ui_text ${IMGUI_TEXT_LIBRARY} ${STB_TEXT_LIBRARY})
  target_include_directories(text_bench PRIVATE ${IMGUI_TEXT_INCLUDE_DIR})
else()
  message(STATUS "Dear ImGui not found: the text benchmark is not built (scripts/install-deps.sh installs libimgui-dev)")
endif()
