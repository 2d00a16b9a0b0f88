#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/slicer/FlatHash.h"

namespace Engine {

// Groups points that lie within a tolerance of each other (per axis), so the copies of a
// corner that differ only in normal or texture coordinates, or by a rounding error, count
// as one. Points go into a grid of cells much larger than the tolerance; a point near a
// cell's side also looks in the neighbouring cell, so two copies on either side of a cell
// boundary still meet. The first point of a group is its representative
class PositionWelder {
public:
    // `origin` is a corner of the points' bounds; `tolerance` is absolute
    void Reset(const glm::vec3& origin, float tolerance, size_t expectedPoints);

    // The group of the first point added within the tolerance, or a new group
    uint32_t Add(const glm::vec3& point, bool* created = nullptr);
    uint32_t GroupCount() const { return uint32_t(m_groupPositions.size()); }
    const glm::vec3& GroupPosition(uint32_t group) const { return m_groupPositions[group]; }

private:
    static constexpr uint32_t kNone = ~0u;
    static constexpr int kCellsPerTolerance = 32;

    void Quantise(float value, float base, uint32_t& cell, int& neighbour) const;
    uint32_t FindInCell(uint64_t key, const glm::vec3& point) const;

    glm::vec3 m_origin{0.0f};
    float m_tolerance = 0.0f;
    float m_inverseCell = 1.0f;
    float m_cell = 1.0f;
    SlicerDetail::FlatHash64 m_cells;  // cell key -> first group in the cell
    std::vector<glm::vec3> m_groupPositions;
    std::vector<uint32_t> m_nextInCell;
};

}  // namespace Engine
