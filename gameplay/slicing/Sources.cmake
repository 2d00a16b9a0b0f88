list(APPEND gameplay_sources
  slicing/MeshSlicing.cpp
  slicing/PropMeshes.cpp
  slicing/Slicable.cpp
  slicing/SlicingTypes.cpp)

# The cut runs on the engine's mesh slicer, through its bridge to the renderer's meshes. The
# library is declared after every folder's list, so the link waits for the end of the folder
cmake_language(DEFER CALL target_link_libraries game_gameplay PUBLIC engine_slicer_render)
