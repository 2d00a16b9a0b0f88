list(APPEND gameplay_sources
  slicing/MeshSlicing.cpp
  slicing/PropMeshes.cpp
  slicing/Slicable.cpp
  slicing/SlicingTypes.cpp)

