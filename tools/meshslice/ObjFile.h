#pragma once

#include <string>
#include <vector>

#include "engine/slicer/SlicerMesh.h"

// Wavefront OBJ files as slicer meshes: one sub-mesh per material (usemtl), polygons fanned
// into triangles, one vertex per distinct position/texture/normal triple
namespace MeshSlice {

struct ObjMesh {
    Engine::SlicerMesh mesh;
    std::vector<std::string> materials;  // one name per sub-mesh
    std::vector<std::string> warnings;
};

// False with a message naming the line for a missing file, a statement that does not
// parse, or a face that refers to a vertex the file does not have
bool ReadObj(const std::string& path, ObjMesh& out, std::string& error);
// One group and usemtl per non-empty sub-mesh, named by `materials` (missing names become
// "material_N"); false with a message when the file cannot be written
bool WriteObj(const std::string& path, const Engine::SlicerMesh& mesh, const std::vector<std::string>& materials,
              const std::string& comment, std::string& error);

}  // namespace MeshSlice
