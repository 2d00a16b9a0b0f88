#include "engine/slicer/PositionWelder.h"

#include <cmath>

namespace Engine {
namespace {

constexpr uint32_t kCellMask = (1u << 21) - 1;

uint64_t CellKey(uint32_t x, uint32_t y, uint32_t z) { return uint64_t(x) | (uint64_t(y) << 21) | (uint64_t(z) << 42); }

}  // namespace

void PositionWelder::Reset(const glm::vec3& origin, float tolerance, size_t expectedPoints) {
    m_origin = origin;
    m_tolerance = std::isfinite(tolerance) && tolerance > 0.0f ? tolerance : 1e-30f;
    m_cell = m_tolerance * float(kCellsPerTolerance);
    m_inverseCell = 1.0f / m_cell;
    if (!std::isfinite(m_inverseCell)) m_inverseCell = 1.0f;
    m_cells.Reset(expectedPoints);
    m_groupPositions.clear();
    m_nextInCell.clear();
}

// The cell of one coordinate, clamped into the key's 21 bits (far or broken points share
// the edge cells, where the distance check still tells them apart), and which neighbour
// cell is within the tolerance: -1, +1 or 0 for none
void PositionWelder::Quantise(float value, float base, uint32_t& cell, int& neighbour) const {
    float scaled = (value - base) * m_inverseCell;
    if (!(scaled >= 0.0f)) scaled = 0.0f;  // also NaN
    if (scaled > float(kCellMask)) scaled = float(kCellMask);
    cell = uint32_t(scaled);
    float within = (scaled - float(cell)) * m_cell;
    neighbour = 0;
    if (within <= m_tolerance && cell > 0) neighbour = -1;
    else if (m_cell - within <= m_tolerance && cell < kCellMask) neighbour = 1;
}

uint32_t PositionWelder::FindInCell(uint64_t key, const glm::vec3& point) const {
    const uint32_t* head = m_cells.Find(key);
    for (uint32_t g = head ? *head : kNone; g != kNone; g = m_nextInCell[g]) {
        glm::vec3 d = glm::abs(m_groupPositions[g] - point);
        if (d.x <= m_tolerance && d.y <= m_tolerance && d.z <= m_tolerance) return g;
    }
    return kNone;
}

uint32_t PositionWelder::Add(const glm::vec3& point, bool* created) {
    uint32_t cx, cy, cz;
    int nx, ny, nz;
    Quantise(point.x, m_origin.x, cx, nx);
    Quantise(point.y, m_origin.y, cy, ny);
    Quantise(point.z, m_origin.z, cz, nz);
    const uint64_t own = CellKey(cx, cy, cz);
    uint32_t found = FindInCell(own, point);
    // Near a side: the copies on the far side of it are in the neighbouring cells
    if (found == kNone && (nx | ny | nz) != 0) {
        for (int mask = 1; mask < 8 && found == kNone; ++mask) {
            if (((mask & 1) && !nx) || ((mask & 2) && !ny) || ((mask & 4) && !nz)) continue;
            uint32_t x = (mask & 1) ? uint32_t(int(cx) + nx) : cx;
            uint32_t y = (mask & 2) ? uint32_t(int(cy) + ny) : cy;
            uint32_t z = (mask & 4) ? uint32_t(int(cz) + nz) : cz;
            found = FindInCell(CellKey(x, y, z), point);
        }
    }
    if (created) *created = found == kNone;
    if (found != kNone) return found;

    uint32_t group = uint32_t(m_groupPositions.size());
    bool inserted = false;
    uint32_t& head = m_cells.Insert(own, group, inserted);
    m_groupPositions.push_back(point);
    m_nextInCell.push_back(inserted ? kNone : head);
    head = group;
    return group;
}

}  // namespace Engine
