#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/slicer/Slicer.h"
#include "engine/slicer/SlicerMesh.h"

namespace SlicerTest {

// Every triangle with its own three vertices (seams everywhere), the way the engine's
// flat-shaded meshes come
Engine::SlicerMesh FlatShaded(const Engine::SlicerMesh& mesh);
// Both meshes in one, `b` moved by `offset`, sub-mesh by sub-mesh
Engine::SlicerMesh Merge(const Engine::SlicerMesh& a, const Engine::SlicerMesh& b, const glm::vec3& offset);
// Without every `every`-th triangle from the first: an open surface
Engine::SlicerMesh WithHoles(const Engine::SlicerMesh& mesh, int every, int first = 0);
// Every triangle turned inside out
Engine::SlicerMesh Reversed(const Engine::SlicerMesh& mesh);
// A prism: the counter-clockwise outline (in x, y), filled by `faceTriangles` (indices into
// the outline, counter-clockwise), from z = 0 to z = depth; one vertex per face corner
Engine::SlicerMesh Extrude(const std::vector<glm::vec2>& outline, const std::vector<uint32_t>& faceTriangles,
                           float depth);
// An L in x, y: [0, 2] x [0, 1] and [0, 1] x [1, 2], one deep
Engine::SlicerMesh LShape();
// A box with a box-shaped cavity: two closed shells, the inner one facing inwards
Engine::SlicerMesh HollowBox(float outer, float inner);

// What one cut must hold. `closed`: the input is closed, so both pieces must be closed and
// oriented and their volumes must add up to the input's
struct CutCheck {
    bool closed = true;
    double volumeTolerance = 1e-5;  // relative
};

// Cuts and checks the pieces; returns false (with test failures) when something is wrong.
// `expectCut` false: the plane must miss
void ExpectCut(Engine::Slicer& slicer, const Engine::SlicerMesh& mesh, const glm::vec3& point, const glm::vec3& normal,
               const CutCheck& check = {}, const std::string& what = "");

}  // namespace SlicerTest
