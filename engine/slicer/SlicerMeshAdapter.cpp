#include "engine/slicer/SlicerMeshAdapter.h"

#include <algorithm>

#include "engine/render/Mesh.h"

namespace Engine {

SlicerMesh ToSlicerMesh(const Mesh& mesh) {
    SlicerMesh data;
    data.positions = mesh.Vertices();
    data.normals = mesh.Normals();
    data.uvs = mesh.UVs();
    data.colors = mesh.Colors();
    data.subMeshes.resize(size_t(mesh.SubMeshCount()));
    for (int s = 0; s < mesh.SubMeshCount(); ++s) data.subMeshes[size_t(s)] = mesh.Triangles(s);
    return data;
}

void AssignToMesh(SlicerMesh&& piece, Mesh& mesh) {
    mesh.Clear();
    mesh.SetVertices(std::move(piece.positions));
    mesh.SetNormals(std::move(piece.normals));
    mesh.SetUVs(std::move(piece.uvs));
    mesh.SetColors(std::move(piece.colors));
    mesh.SetSubMeshCount(std::max<int>(1, int(piece.subMeshes.size())));
    for (size_t s = 0; s < piece.subMeshes.size(); ++s) mesh.SetTriangles(std::move(piece.subMeshes[s]), int(s));
    piece.Clear();
}

std::shared_ptr<Mesh> ToMesh(SlicerMesh&& piece, std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    AssignToMesh(std::move(piece), *mesh);
    return mesh;
}

}  // namespace Engine
