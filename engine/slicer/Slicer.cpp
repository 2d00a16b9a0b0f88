#include "engine/slicer/Slicer.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <span>
#include <type_traits>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

// A vertex's code: its side in the top two bits, its index below
constexpr uint32_t kSideShift = 30;
constexpr uint32_t kIndexMask = (1u << kSideShift) - 1;
constexpr uint32_t kUpper = 1;
constexpr uint32_t kLower = 2;
constexpr uint32_t kNear = 3;
constexpr uint32_t kNoSlot = kIndexMask;
constexpr uint32_t kNone = ~0u;
// A cross-section sub-mesh asked for further than this past the input's is a mistake
constexpr uint32_t kMaxEmptySubMeshes = 64;

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

uint32_t From(uint64_t edge) { return uint32_t(edge >> 32); }
uint32_t To(uint64_t edge) { return uint32_t(edge); }

Color32 LerpColor(const Color32& a, const Color32& b, float t) {
    auto channel = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

void AppendVertex(const SlicerMesh& mesh, uint32_t v, SlicerMesh& piece) {
    piece.positions.push_back(mesh.positions[v]);
    if (!mesh.normals.empty()) piece.normals.push_back(mesh.normals[v]);
    if (!mesh.uvs.empty()) piece.uvs.push_back(mesh.uvs[v]);
    if (!mesh.colors.empty()) piece.colors.push_back(mesh.colors[v]);
}

}  // namespace

struct Slicer::CutPlane {
    glm::vec3 normal{0.0f};
    float offset = 0.0f;   // signed distance of p: dot(normal, p) + offset
    float onPlane = 0.0f;  // a welded corner this close lies on the plane
    float near = 0.0f;     // a vertex farther than this is surely on its side
    float weld = 0.0f;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 axisU{0.0f};  // axisU x axisV = normal
    glm::vec3 axisV{0.0f};

    float Distance(const glm::vec3& p) const { return glm::dot(normal, p) + offset; }
};

// A point where the cut crosses an edge: its vertex in each piece, and its corner in the
// cut loops
struct Slicer::Corner {
    uint32_t upper = 0;
    uint32_t lower = 0;
    uint32_t loop = 0;

    uint32_t In(bool upperPiece) const { return upperPiece ? upper : lower; }
};

std::optional<SliceResult> Slicer::Slice(const SlicerMesh& mesh, const glm::vec3& planePoint,
                                         const glm::vec3& planeNormal, int crossSectionSubmesh) {
    SliceResult result;
    if (!Slice(mesh, planePoint, planeNormal, crossSectionSubmesh, result)) return std::nullopt;
    return result;
}

bool Slicer::Slice(const SlicerMesh& mesh, const glm::vec3& planePoint, const glm::vec3& planeNormal,
                   int crossSectionSubmesh, SliceResult& result) {
    result.upper.Clear();
    result.lower.Clear();
    result.capLoops = 0;
    result.openChains = 0;

    const float length = glm::length(planeNormal);
    if (!IsFinite(planePoint) || !std::isfinite(length) || !(length > 0.0f)) return false;
    const size_t n = mesh.positions.size();
    if (mesh.positions.empty() || mesh.subMeshes.empty()) return false;
    if ((!mesh.normals.empty() && mesh.normals.size() != n) || (!mesh.uvs.empty() && mesh.uvs.size() != n) ||
        (!mesh.colors.empty() && mesh.colors.size() != n) || n > kIndexMask) {
        Log::Error("SLICER", "Cannot slice: " + ValidateSlicerMesh(mesh));
        return false;
    }

    CutPlane plane;
    plane.normal = planeNormal / length;
    plane.offset = -glm::dot(plane.normal, planePoint);
    // Any unit vector across the normal, then the third axis to make a right-handed frame
    glm::vec3 helper = std::abs(plane.normal.x) < 0.6f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    plane.axisU = glm::normalize(glm::cross(helper, plane.normal));
    plane.axisV = glm::cross(plane.normal, plane.axisU);

    ClassifyVertices(mesh, plane);
    if (m_missed) {
        result.upper.Clear();
        result.lower.Clear();
        return false;
    }

    uint32_t capSubMesh = crossSectionSubmesh < 0 ? uint32_t(mesh.subMeshes.size()) : uint32_t(crossSectionSubmesh);
    if (capSubMesh > mesh.subMeshes.size() + kMaxEmptySubMeshes) {
        Log::Warning("SLICER", "Cross-section sub-mesh " + std::to_string(capSubMesh) + " is far past the mesh's " +
                                   std::to_string(mesh.subMeshes.size()) + "; the cut faces go right after them");
        capSubMesh = uint32_t(mesh.subMeshes.size());
    }
    const size_t subMeshCount = std::max<size_t>(mesh.subMeshes.size(), capSubMesh + 1);
    result.upper.subMeshes.resize(subMeshCount);
    result.lower.subMeshes.resize(subMeshCount);

    SplitTriangles(mesh, result);
    if (m_badIndex) {
        Log::Error("SLICER", "Cannot slice: " + ValidateSlicerMesh(mesh));
        result.upper.Clear();
        result.lower.Clear();
        return false;
    }
    // Room for the vertices near the plane, the cut's and the cut faces' own: a crossing
    // triangle brings at most two cut vertices and three corners of the cut faces
    const size_t spare = (n - m_upperCount - m_lowerCount) + 5 * (m_crossing.size() / 2) + 16;
    GatherVertices(mesh, m_sideList.data(), m_upperCount, spare, result.upper);
    GatherVertices(mesh, m_sideList.data() + n, m_lowerCount, spare, result.lower);
    CutCrossingTriangles(mesh, plane, result);
    if (result.upper.TriangleCount() == 0 || result.lower.TriangleCount() == 0) {
        result.upper.Clear();
        result.lower.Clear();
        return false;
    }
    AddCaps(plane, capSubMesh, result);
    return true;
}

// Each vertex is classified once, by its signed distance: clearly above, clearly below, or
// near the plane, where the welded corner it belongs to decides later. Vertices clearly on
// one side get their index in their piece
void Slicer::ClassifyVertices(const SlicerMesh& mesh, CutPlane& plane) {
    const size_t n = mesh.positions.size();
    const glm::vec3* p = mesh.positions.data();
    m_distance.resize(n);
    m_vertexCode.resize(n);
    m_sideList.resize(2 * n);
    m_crossing.clear();
    float* distance = m_distance.data();

    // Component by component: single min and max instructions, where glm's go through a loop
    float loX = p[0].x, loY = p[0].y, loZ = p[0].z, hiX = loX, hiY = loY, hiZ = loZ;
    float lowestDistance = 0.0f, highestDistance = 0.0f;
    const float nx = plane.normal.x, ny = plane.normal.y, nz = plane.normal.z, offset = plane.offset;
    for (size_t i = 0; i < n; ++i) {
        const float x = p[i].x, y = p[i].y, z = p[i].z;
        loX = std::min(loX, x);
        loY = std::min(loY, y);
        loZ = std::min(loZ, z);
        hiX = std::max(hiX, x);
        hiY = std::max(hiY, y);
        hiZ = std::max(hiZ, z);
        const float d = nx * x + ny * y + nz * z + offset;
        lowestDistance = std::min(lowestDistance, d);
        highestDistance = std::max(highestDistance, d);
        distance[i] = d;
    }
    const glm::vec3 boundsLo(loX, loY, loZ), boundsHi(hiX, hiY, hiZ);
    const glm::vec3 magnitude = glm::max(glm::abs(boundsLo), glm::abs(boundsHi));
    float scale = std::max({magnitude.x, magnitude.y, magnitude.z, std::abs(plane.offset)});
    if (!std::isfinite(scale) || !(scale > 0.0f)) scale = 1.0f;
    plane.onPlane = m_options.planeTolerance * scale;
    plane.near = 2.0f * plane.onPlane;
    plane.weld = m_options.weldTolerance * scale;
    plane.boundsMin = IsFinite(boundsLo) ? boundsLo : glm::vec3(-scale);

    // Nothing clearly on one side: a miss (or a touch). Not-a-number distances count for
    // neither side
    m_missed = !(highestDistance > plane.onPlane) || !(lowestDistance < -plane.onPlane);
    if (m_missed) return;

    // Vertices clearly above in the first half of m_sideList, those clearly below in the second
    uint32_t* upperList = m_sideList.data();
    uint32_t* lowerList = m_sideList.data() + n;
    uint32_t* code = m_vertexCode.data();
    uint32_t upper = 0, lower = 0;
    const float near = plane.near;
    for (uint32_t i = 0; i < uint32_t(n); ++i) {
        const float d = distance[i];
        if (d > near) {
            code[i] = (kUpper << kSideShift) | upper;
            upperList[upper++] = i;
        } else if (d < -near) {
            code[i] = (kLower << kSideShift) | lower;
            lowerList[lower++] = i;
        } else {
            code[i] = (kNear << kSideShift) | kNoSlot;
        }
    }
    m_upperCount = upper;
    m_lowerCount = lower;
}

void Slicer::GatherVertices(const SlicerMesh& mesh, const uint32_t* list, size_t count, size_t spare,
                            SlicerMesh& piece) {
    // Inserted as one range, which copies without first filling the new room with zeros
    auto gather = [&](const auto& from, auto& to) {
        if (from.empty()) return;
        using Value = typename std::decay_t<decltype(from)>::value_type;
        auto picked =
            std::span(list, count) | std::views::transform([&](uint32_t i) -> const Value& { return from[i]; });
        to.reserve(count + spare);
        to.insert(to.end(), picked.begin(), picked.end());
    };
    gather(mesh.positions, piece.positions);
    gather(mesh.normals, piece.normals);
    gather(mesh.uvs, piece.uvs);
    gather(mesh.colors, piece.colors);
}

// Triangles with all three corners clearly on one side are copied with their vertices'
// piece indices; the rest (near or across the plane) are listed for the careful pass
void Slicer::SplitTriangles(const SlicerMesh& mesh, SliceResult& result) {
    const uint32_t n = uint32_t(mesh.positions.size());
    const uint32_t* code = m_vertexCode.data();
    m_badIndex = false;
    for (uint32_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const std::vector<uint32_t>& indices = mesh.subMeshes[s];
        const size_t count = indices.size() - indices.size() % 3;
        if (m_upperTriangles.size() < count) {
            m_upperTriangles.resize(count);
            m_lowerTriangles.resize(count);
        }
        uint32_t* up = m_upperTriangles.data();
        uint32_t* low = m_lowerTriangles.data();
        size_t ups = 0, lows = 0;
        const size_t crossingBefore = m_crossing.size();
        const uint32_t* index = indices.data();
        for (size_t t = 0; t < count; t += 3) {
            const uint32_t a = index[t], b = index[t + 1], c = index[t + 2];
            if (std::max(a, std::max(b, c)) >= n) {
                m_badIndex = true;
                return;
            }
            const uint32_t ca = code[a], cb = code[b], cc = code[c];
            const uint32_t sides = (ca | cb | cc) >> kSideShift;
            if (sides == kUpper) {
                up[ups] = ca & kIndexMask;
                up[ups + 1] = cb & kIndexMask;
                up[ups + 2] = cc & kIndexMask;
                ups += 3;
            } else if (sides == kLower) {
                low[lows] = ca & kIndexMask;
                low[lows + 1] = cb & kIndexMask;
                low[lows + 2] = cc & kIndexMask;
                lows += 3;
            } else {
                m_crossing.push_back(s);
                m_crossing.push_back(uint32_t(t));
            }
        }
        // A crossing triangle makes up to three; the cut faces come later
        const size_t extra = (m_crossing.size() - crossingBefore) / 2 * 9 + 16;
        std::vector<uint32_t>& upper = result.upper.subMeshes[s];
        std::vector<uint32_t>& lower = result.lower.subMeshes[s];
        upper.reserve(ups + extra);
        lower.reserve(lows + extra);
        upper.assign(up, up + ups);
        lower.assign(low, low + lows);
    }
}

void Slicer::CutCrossingTriangles(const SlicerMesh& mesh, const CutPlane& plane, SliceResult& result) {
    const size_t n = mesh.positions.size();
    if (m_groupStamp.size() < n) m_groupStamp.resize(n, 0);
    m_groupOf.resize(std::max(m_groupOf.size(), n));
    if (++m_stamp == 0) {
        std::fill(m_groupStamp.begin(), m_groupStamp.end(), 0);
        m_stamp = 1;
    }
    const size_t crossing = m_crossing.size() / 2;
    m_welder.Reset(plane.boundsMin, plane.weld, crossing * 2);
    m_groupRep.clear();
    m_groupSide.clear();
    m_groupCorner.clear();
    m_nearSlots.clear();
    m_cutEdges.Reset(crossing);
    m_cutVertices.Reset(crossing * 2);
    m_cutVertexIndex.clear();
    m_cornerPositions.clear();
    m_cornerT.clear();
    m_boundary[0].clear();
    m_boundary[1].clear();

    for (size_t i = 0; i < m_crossing.size(); i += 2) {
        const uint32_t s = m_crossing[i];
        CutTriangle(mesh, plane, s, mesh.subMeshes[s].data() + m_crossing[i + 1], result);
    }
}

// The welded group of a vertex, made on first sight: copies of one corner (seams, or
// rounding errors) share a group, and the group's first vertex decides its side, so all
// copies agree on it
uint32_t Slicer::WeldedGroup(const SlicerMesh& mesh, const CutPlane& plane, uint32_t vertex) {
    if (m_groupStamp[vertex] == m_stamp) return m_groupOf[vertex];
    bool created = false;
    const uint32_t group = m_welder.Add(mesh.positions[vertex], &created);
    if (created) {
        const float d = m_distance[vertex];
        m_groupRep.push_back(vertex);
        m_groupSide.push_back(int8_t(d > plane.onPlane ? 1 : (d < -plane.onPlane ? -1 : 0)));
        m_groupCorner.push_back(kNone);
    }
    m_groupStamp[vertex] = m_stamp;
    m_groupOf[vertex] = group;
    return group;
}

// A vertex of the input in one piece. Vertices clearly on one side are there already;
// those near the plane join each piece that uses them on first use
uint32_t Slicer::SurfaceVertex(const SlicerMesh& mesh, uint32_t vertex, bool upper, SliceResult& result) {
    SlicerMesh& piece = upper ? result.upper : result.lower;
    const uint32_t code = m_vertexCode[vertex];
    const uint32_t side = code >> kSideShift;
    if (side == (upper ? kUpper : kLower)) return code & kIndexMask;
    if (side != kNear) {
        // A vertex clearly on the other side: the welded group disagrees with it, which the
        // tolerances rule out; kept safe all the same
        AppendVertex(mesh, vertex, piece);
        return uint32_t(piece.positions.size() - 1);
    }
    uint32_t slot = code & kIndexMask;
    if (slot == kNoSlot) {
        slot = uint32_t(m_nearSlots.size() / 2);
        m_nearSlots.push_back(kNone);
        m_nearSlots.push_back(kNone);
        m_vertexCode[vertex] = (kNear << kSideShift) | slot;
    }
    uint32_t& index = m_nearSlots[slot * 2 + (upper ? 0 : 1)];
    if (index == kNone) {
        index = uint32_t(piece.positions.size());
        AppendVertex(mesh, vertex, piece);
    }
    return index;
}

// The cut point of the edge a-b, whose welded corners lie on opposite sides. It is worked
// out once per welded edge, from the corners' representatives in the order of their group
// numbers, so every triangle on the edge gets the very same point; each distinct pair of
// input vertices (one per side of a seam) gets its own interpolated vertex there
Slicer::Corner Slicer::CutCorner(const SlicerMesh& mesh, uint32_t a, uint32_t b, SliceResult& result) {
    uint32_t ga = m_groupOf[a], gb = m_groupOf[b];
    if (ga > gb) {
        std::swap(a, b);
        std::swap(ga, gb);
    }
    bool inserted = false;
    const uint32_t loop =
        m_cutEdges.Insert(SlicerDetail::PairKey(ga, gb), uint32_t(m_cornerPositions.size()), inserted);
    if (inserted) {
        const uint32_t ra = m_groupRep[ga], rb = m_groupRep[gb];
        const float da = m_distance[ra], db = m_distance[rb];
        const float t = da / (da - db);
        const glm::vec3& pa = mesh.positions[ra];
        m_cornerPositions.push_back(pa + (mesh.positions[rb] - pa) * t);
        m_cornerT.push_back(t);
    }

    const uint32_t slot =
        m_cutVertices.Insert(SlicerDetail::PairKey(a, b), uint32_t(m_cutVertexIndex.size() / 2), inserted);
    if (inserted) {
        const float t = m_cornerT[loop];
        const glm::vec3& position = m_cornerPositions[loop];
        glm::vec3 normal(0.0f);
        if (!mesh.normals.empty()) {
            normal = mesh.normals[a] + (mesh.normals[b] - mesh.normals[a]) * t;
            const float length = glm::length(normal);
            normal = length > 1e-20f ? normal / length : mesh.normals[a];
        }
        for (SlicerMesh* piece : {&result.upper, &result.lower}) {
            m_cutVertexIndex.push_back(uint32_t(piece->positions.size()));
            piece->positions.push_back(position);
            if (!mesh.normals.empty()) piece->normals.push_back(normal);
            if (!mesh.uvs.empty()) piece->uvs.push_back(mesh.uvs[a] + (mesh.uvs[b] - mesh.uvs[a]) * t);
            if (!mesh.colors.empty()) piece->colors.push_back(LerpColor(mesh.colors[a], mesh.colors[b], t));
        }
    }
    return {m_cutVertexIndex[slot * 2], m_cutVertexIndex[slot * 2 + 1], loop};
}

// The cut loops' corner at a welded group lying on the plane
uint32_t Slicer::PlaneCorner(const SlicerMesh& mesh, uint32_t group) {
    uint32_t& corner = m_groupCorner[group];
    if (corner == kNone) {
        corner = uint32_t(m_cornerPositions.size());
        m_cornerPositions.push_back(mesh.positions[m_groupRep[group]]);
        m_cornerT.push_back(0.0f);
    }
    return corner;
}

void Slicer::AddBoundary(bool upper, uint32_t from, uint32_t to) {
    if (from != to) m_boundary[upper ? 0 : 1].push_back(SlicerDetail::PairKey(from, to));
}

// One triangle near or across the plane, by the sides of its welded corners. Each part
// keeps the triangle's winding, and each piece records the part's edges lying on the
// plane, walked as the part walks them: the rim its cut face has to close
void Slicer::CutTriangle(const SlicerMesh& mesh, const CutPlane& plane, uint32_t subMesh, const uint32_t* v,
                         SliceResult& result) {
    const uint32_t g[3] = {WeldedGroup(mesh, plane, v[0]), WeldedGroup(mesh, plane, v[1]),
                           WeldedGroup(mesh, plane, v[2])};
    const int s[3] = {m_groupSide[g[0]], m_groupSide[g[1]], m_groupSide[g[2]]};
    const int above = (s[0] > 0) + (s[1] > 0) + (s[2] > 0);
    const int below = (s[0] < 0) + (s[1] < 0) + (s[2] < 0);
    auto emit = [&](bool upper, uint32_t a, uint32_t b, uint32_t c) {
        std::vector<uint32_t>& list = (upper ? result.upper : result.lower).subMeshes[subMesh];
        list.push_back(a);
        list.push_back(b);
        list.push_back(c);
    };
    auto whole = [&](bool upper) {
        emit(upper, SurfaceVertex(mesh, v[0], upper, result), SurfaceVertex(mesh, v[1], upper, result),
             SurfaceVertex(mesh, v[2], upper, result));
    };

    if (above == 0 && below == 0) {
        // Lying in the plane: it is the outside of the piece its back faces
        const glm::vec3& p0 = mesh.positions[v[0]];
        const float facing = glm::dot(glm::cross(mesh.positions[v[1]] - p0, mesh.positions[v[2]] - p0), plane.normal);
        if (!(facing != 0.0f) || !std::isfinite(facing)) return;
        const bool upper = facing < 0.0f;
        whole(upper);
        for (int e = 0; e < 3; ++e) AddBoundary(upper, PlaneCorner(mesh, g[e]), PlaneCorner(mesh, g[(e + 1) % 3]));
        return;
    }
    if (above == 0 || below == 0) {
        const bool upper = below == 0;
        whole(upper);
        // Two corners on the plane: the edge between them is on the piece's rim
        if (above + below == 1) {
            const int k = s[0] != 0 ? 0 : (s[1] != 0 ? 1 : 2);
            AddBoundary(upper, PlaneCorner(mesh, g[(k + 1) % 3]), PlaneCorner(mesh, g[(k + 2) % 3]));
        }
        return;
    }

    if (above + below == 3) {
        // One corner alone on its side: a triangle there, a quad on the other side
        const int k = above == 1 ? (s[0] > 0 ? 0 : (s[1] > 0 ? 1 : 2)) : (s[0] < 0 ? 0 : (s[1] < 0 ? 1 : 2));
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        const bool loneUpper = s[k] > 0;
        const Corner ci = CutCorner(mesh, v[k], v[i], result);
        const Corner cj = CutCorner(mesh, v[k], v[j], result);
        emit(loneUpper, SurfaceVertex(mesh, v[k], loneUpper, result), ci.In(loneUpper), cj.In(loneUpper));
        const bool other = !loneUpper;
        const uint32_t qi = SurfaceVertex(mesh, v[i], other, result), qj = SurfaceVertex(mesh, v[j], other, result);
        const glm::vec3 &pi = m_cornerPositions[ci.loop], &pj = m_cornerPositions[cj.loop];
        const glm::vec3 &vi = mesh.positions[v[i]], &vj = mesh.positions[v[j]];
        // The shorter diagonal makes the better-shaped pair
        const glm::vec3 d1 = pi - vj, d2 = vi - pj;
        if (glm::dot(d1, d1) <= glm::dot(d2, d2)) {
            emit(other, ci.In(other), qi, qj);
            emit(other, ci.In(other), qj, cj.In(other));
        } else {
            emit(other, ci.In(other), qi, cj.In(other));
            emit(other, qi, qj, cj.In(other));
        }
        AddBoundary(loneUpper, ci.loop, cj.loop);
        AddBoundary(other, cj.loop, ci.loop);
        return;
    }

    // One corner on the plane, the other two on either side of it
    const int k = s[0] == 0 ? 0 : (s[1] == 0 ? 1 : 2);
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    const bool iUpper = s[i] > 0;
    const Corner c = CutCorner(mesh, v[i], v[j], result);
    const uint32_t onPlane = PlaneCorner(mesh, g[k]);
    emit(iUpper, SurfaceVertex(mesh, v[k], iUpper, result), SurfaceVertex(mesh, v[i], iUpper, result), c.In(iUpper));
    emit(!iUpper, SurfaceVertex(mesh, v[k], !iUpper, result), c.In(!iUpper),
         SurfaceVertex(mesh, v[j], !iUpper, result));
    AddBoundary(iUpper, c.loop, onPlane);
    AddBoundary(!iUpper, onPlane, c.loop);
}

// Opposite edges on the plane cancel: an edge of the plane shared by two triangles on the
// same side, inner edges of faces lying in the plane, the two faces of a double-sided sheet
void Slicer::CancelOpposites(std::vector<uint64_t>& edges) {
    for (uint64_t& e : edges) {
        const uint32_t a = From(e), b = To(e);
        e = ((uint64_t(std::min(a, b)) << 32 | std::max(a, b)) << 1) | (a > b ? 1 : 0);
    }
    std::sort(edges.begin(), edges.end());
    size_t kept = 0;
    for (size_t i = 0; i < edges.size();) {
        size_t j = i, backwards = 0;
        while (j < edges.size() && (edges[j] >> 1) == (edges[i] >> 1)) backwards += edges[j++] & 1;
        const size_t forwards = (j - i) - backwards;
        const uint64_t key = edges[i] >> 1;
        const uint32_t low = uint32_t(key >> 32), high = uint32_t(key);
        const uint64_t forward = SlicerDetail::PairKey(low, high), backward = SlicerDetail::PairKey(high, low);
        for (size_t r = std::min(forwards, backwards); r < std::max(forwards, backwards); ++r)
            edges[kept++] = forwards > backwards ? forward : backward;
        i = j;
    }
    edges.resize(kept);
    std::sort(edges.begin(), edges.end());
}

// Walks a piece's rim edges into loops, in the rim's direction. A walk that comes back to a
// corner it passed closes a loop there, so rims touching at a corner give simple loops; a
// walk that gets stuck is an open chain and gets no face
void Slicer::ChainLoops(const std::vector<uint64_t>& edges, int& openChains) {
    m_loopIds.clear();
    m_loopEnds.clear();
    const uint32_t corners = uint32_t(m_cornerPositions.size());
    // The edges are sorted by their start: the outgoing edges of each corner are a range
    m_edgeStart.assign(corners + 1, 0);
    for (uint64_t e : edges) ++m_edgeStart[From(e) + 1];
    for (uint32_t c = 0; c < corners; ++c) m_edgeStart[c + 1] += m_edgeStart[c];
    m_edgeCursor.assign(m_edgeStart.begin(), m_edgeStart.end() - 1);
    m_edgeUsed.assign(edges.size(), 0);

    auto nextEdge = [&](uint32_t corner) -> int {
        uint32_t& cursor = m_edgeCursor[corner];
        while (cursor < m_edgeStart[corner + 1] && m_edgeUsed[cursor]) ++cursor;
        return cursor < m_edgeStart[corner + 1] ? int(cursor) : -1;
    };
    // Open chains are walked from their heads first, so each is counted once
    m_pathIndex.assign(corners, 0);
    for (uint64_t e : edges) ++m_pathIndex[To(e)];
    m_edgeHeads.clear();
    for (size_t e = 0; e < edges.size(); ++e)
        if (uint32_t(m_pathIndex[From(edges[e])]) < m_edgeStart[From(edges[e]) + 1] - m_edgeStart[From(edges[e])])
            m_edgeHeads.push_back(uint32_t(e));
    for (size_t e = 0; e < edges.size(); ++e) m_edgeHeads.push_back(uint32_t(e));
    m_pathIndex.assign(corners, -1);

    for (uint32_t first : m_edgeHeads) {
        if (m_edgeUsed[first]) continue;
        m_path.clear();
        uint32_t corner = From(edges[first]);
        m_path.push_back(corner);
        m_pathIndex[corner] = 0;
        for (;;) {
            const int e = nextEdge(corner);
            if (e < 0) {
                if (m_path.size() > 1) ++openChains;
                break;
            }
            m_edgeUsed[e] = 1;
            const uint32_t to = To(edges[e]);
            const int seen = m_pathIndex[to];
            if (seen < 0) {
                m_pathIndex[to] = int(m_path.size());
                m_path.push_back(to);
                corner = to;
                continue;
            }
            // Back at a corner of this walk: the part after it is a loop (reversed into the
            // cut face's turn as it is stored)
            if (m_path.size() - size_t(seen) >= 3) {
                for (size_t p = m_path.size(); p-- > size_t(seen);) m_loopIds.push_back(m_path[p]);
                m_loopEnds.push_back(uint32_t(m_loopIds.size()));
            }
            for (size_t p = size_t(seen) + 1; p < m_path.size(); ++p) m_pathIndex[m_path[p]] = -1;
            m_path.resize(size_t(seen) + 1);
            corner = to;
        }
        for (uint32_t c : m_path) m_pathIndex[c] = -1;
    }
}

void Slicer::AddCaps(const CutPlane& plane, uint32_t capSubMesh, SliceResult& result) {
    CancelOpposites(m_boundary[0]);
    CancelOpposites(m_boundary[1]);
    const uint32_t corners = uint32_t(m_cornerPositions.size());

    // The upper cut face looks along -normal: its plane axes are (v, u), a mirror of the
    // lower face's (u, v), so both read their texture the right way round from outside
    auto triangulate = [&](bool upper, std::vector<uint32_t>& triangles) {
        m_capPoints.resize(corners);
        for (uint32_t c = 0; c < corners; ++c) {
            const glm::vec3& p = m_cornerPositions[c];
            const double u = glm::dot(p, plane.axisU), v = glm::dot(p, plane.axisV);
            m_capPoints[c] = upper ? glm::dvec2(v, u) : glm::dvec2(u, v);
        }
        triangles.clear();
        m_triangulator.Triangulate(m_capPoints, m_loopIds, m_loopEnds, triangles);
    };

    int lowerOpen = 0;
    ChainLoops(m_boundary[0], result.openChains);
    result.capLoops = int(m_loopEnds.size());
    triangulate(true, m_capTriangles);
    EmitCap(plane, true, m_capTriangles, false, capSubMesh, result.upper);

    // A closed surface with nothing lying in the plane has the same rim on both sides, walked
    // the other way: the lower face is then the upper one turned over
    bool mirrored = m_boundary[0].size() == m_boundary[1].size();
    if (mirrored) {
        std::vector<uint64_t>& reversed = m_boundary[1];
        for (uint64_t& e : reversed) e = SlicerDetail::PairKey(To(e), From(e));
        std::sort(reversed.begin(), reversed.end());
        mirrored = reversed == m_boundary[0];
        for (uint64_t& e : reversed) e = SlicerDetail::PairKey(To(e), From(e));
        std::sort(reversed.begin(), reversed.end());
    }
    if (mirrored) {
        EmitCap(plane, false, m_capTriangles, true, capSubMesh, result.lower);
        return;
    }
    ChainLoops(m_boundary[1], lowerOpen);
    triangulate(false, m_capTriangles);
    EmitCap(plane, false, m_capTriangles, false, capSubMesh, result.lower);
}

// The cut face's own vertices (flat normal, texture coordinates in the plane's axes) and
// triangles, in the cross-section sub-mesh
void Slicer::EmitCap(const CutPlane& plane, bool upper, const std::vector<uint32_t>& triangles, bool flip,
                     uint32_t capSubMesh, SlicerMesh& piece) {
    if (triangles.empty()) return;
    m_capVertex.assign(m_cornerPositions.size(), kNone);
    const glm::vec3 normal = upper ? -plane.normal : plane.normal;
    const bool normals = !piece.normals.empty(), uvs = !piece.uvs.empty(), colors = !piece.colors.empty();
    std::vector<uint32_t>& indices = piece.subMeshes[capSubMesh];
    indices.reserve(indices.size() + triangles.size());
    for (size_t t = 0; t < triangles.size(); t += 3) {
        uint32_t corner[3];
        for (int k = 0; k < 3; ++k) {
            const uint32_t c = triangles[t + size_t(k)];
            uint32_t& index = m_capVertex[c];
            if (index == kNone) {
                index = uint32_t(piece.positions.size());
                const glm::vec3& p = m_cornerPositions[c];
                piece.positions.push_back(p);
                if (normals) piece.normals.push_back(normal);
                if (uvs) {
                    const float u = glm::dot(p, plane.axisU) * m_options.capUvScale;
                    const float v = glm::dot(p, plane.axisV) * m_options.capUvScale;
                    piece.uvs.push_back(upper ? glm::vec2(v, u) : glm::vec2(u, v));
                }
                if (colors) piece.colors.push_back(Color32(255, 255, 255, 255));
            }
            corner[k] = index;
        }
        if (flip) std::swap(corner[1], corner[2]);
        indices.push_back(corner[0]);
        indices.push_back(corner[1]);
        indices.push_back(corner[2]);
    }
}

}  // namespace Engine
