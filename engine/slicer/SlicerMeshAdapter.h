#pragma once

#include <memory>
#include <string>

#include "engine/slicer/SlicerMesh.h"

namespace Engine {

class Mesh;

// Between the renderer's meshes and the slicer's (library engine_slicer_render, so the
// slicer itself stays free of the renderer). A sliced object's mesh:
//
//     SlicerMesh data = ToSlicerMesh(*renderer->GetMesh());
//     if (auto result = slicer.Slice(data, localPoint, localNormal, crossSectionSubmesh)) {
//         std::shared_ptr<Mesh> upper = ToMesh(std::move(result->upper), "Upper");
//         ...

// A copy of the mesh's vertices, attributes and sub-meshes
SlicerMesh ToSlicerMesh(const Mesh& mesh);
// Moves the piece's arrays into `mesh`, replacing what it held (at least one sub-mesh)
void AssignToMesh(SlicerMesh&& piece, Mesh& mesh);
std::shared_ptr<Mesh> ToMesh(SlicerMesh&& piece, std::string name);

}  // namespace Engine
