#include "engine/slicer/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// The sine of the smallest turn that counts as a corner
constexpr double kFlat = 1e-5;

// Twice the signed area of (a, b, c): positive when counter-clockwise
template <typename P, typename Q, typename R>
double Orient(const P& a, const Q& b, const R& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Edges included: a corner on the rim still blocks an ear
template <typename P, typename Q>
bool InTriangle(const P& a, const P& b, const P& c, const Q& p) {
    return Orient(a, b, p) >= 0.0 && Orient(b, c, p) >= 0.0 && Orient(c, a, p) >= 0.0;
}

template <typename P, typename Q>
bool SamePlace(const P& a, const Q& b) {
    return a.x == b.x && a.y == b.y;
}

double LoopArea(std::span<const glm::dvec2> points, std::span<const uint32_t> ids) {
    double area = 0.0;
    for (size_t i = 0, j = ids.size() - 1; i < ids.size(); j = i++) {
        const glm::dvec2& p = points[ids[j]];
        const glm::dvec2& q = points[ids[i]];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5;
}

bool LoopContains(std::span<const glm::dvec2> points, std::span<const uint32_t> ids, const glm::dvec2& p) {
    bool inside = false;
    for (size_t i = 0, j = ids.size() - 1; i < ids.size(); j = i++) {
        const glm::dvec2& a = points[ids[i]];
        const glm::dvec2& b = points[ids[j]];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// A point just inside a hole to find the outline around it: the middle of its longest
// edge, which stays clear of a corner where the hole might touch its outline
glm::dvec2 ProbePoint(std::span<const glm::dvec2> points, std::span<const uint32_t> ids) {
    double longest = -1.0;
    glm::dvec2 probe = points[ids[0]];
    for (size_t i = 0, j = ids.size() - 1; i < ids.size(); j = i++) {
        const glm::dvec2& a = points[ids[j]];
        const glm::dvec2& b = points[ids[i]];
        glm::dvec2 d = b - a;
        double length = d.x * d.x + d.y * d.y;
        if (length > longest) {
            longest = length;
            probe = (a + b) * 0.5;
        }
    }
    return probe;
}

}  // namespace

PolygonTriangulator::Stats PolygonTriangulator::Triangulate(std::span<const glm::dvec2> points,
                                                            std::span<const uint32_t> loops,
                                                            std::span<const uint32_t> loopEnds,
                                                            std::vector<uint32_t>& triangles) {
    Stats stats;
    m_loops.clear();
    m_nodes.clear();
    m_nodes.reserve(loops.size() + 2 * loopEnds.size() + 8);
    uint32_t begin = 0;
    for (uint32_t end : loopEnds) {
        end = std::min<uint32_t>(end, uint32_t(loops.size()));
        if (end >= begin + 3) m_loops.push_back({begin, end, LoopArea(points, loops.subspan(begin, end - begin)), -1});
        begin = std::max(begin, end);
    }
    auto ids = [&](const Loop& loop) { return loops.subspan(loop.begin, loop.end - loop.begin); };

    for (Loop& hole : m_loops) {
        if (hole.area >= 0.0) continue;
        glm::dvec2 probe = ProbePoint(points, ids(hole));
        double smallest = std::numeric_limits<double>::infinity();
        for (size_t o = 0; o < m_loops.size(); ++o) {
            const Loop& outline = m_loops[o];
            if (outline.area < 0.0 || outline.area >= smallest) continue;
            if (!LoopContains(points, ids(outline), probe)) continue;
            smallest = outline.area;
            hole.outline = int(o);
        }
    }

    for (size_t o = 0; o < m_loops.size(); ++o) {
        if (m_loops[o].area < 0.0) continue;
        ++stats.outlines;
        int outer = BuildRing(points, ids(m_loops[o]), false);
        m_holeStarts.clear();
        for (const Loop& hole : m_loops) {
            if (hole.outline != int(o)) continue;
            ++stats.holes;
            int start = BuildRing(points, ids(hole), false);
            int leftmost = start;
            for (int p = m_nodes[start].next; p != start; p = m_nodes[p].next) {
                const Node& n = m_nodes[p];
                const Node& l = m_nodes[leftmost];
                if (n.x < l.x || (n.x == l.x && n.y < l.y)) leftmost = p;
            }
            m_holeStarts.push_back(leftmost);
        }
        EliminateHoles(m_holeStarts, outer);
        ClipEars(outer, false, triangles, stats);
        // Holes no bridge could reach: filled the other way round on their own, which keeps
        // the face closed over them
        for (int start : m_holeStarts) {
            if (start < 0) continue;
            for (int p = start;;) {
                std::swap(m_nodes[p].prev, m_nodes[p].next);
                p = m_nodes[p].prev;
                if (p == start) break;
            }
            ClipEars(start, true, triangles, stats);
        }
    }

    for (const Loop& hole : m_loops) {
        if (hole.area >= 0.0 || hole.outline >= 0) continue;
        ++stats.orphanHoles;
        ClipEars(BuildRing(points, ids(hole), true), true, triangles, stats);
    }
    return stats;
}

int PolygonTriangulator::BuildRing(std::span<const glm::dvec2> points, std::span<const uint32_t> ids, bool reversed) {
    const int first = int(m_nodes.size());
    const int count = int(ids.size());
    for (int i = 0; i < count; ++i) {
        uint32_t id = ids[reversed ? count - 1 - i : i];
        Node node;
        node.x = points[id].x;
        node.y = points[id].y;
        node.id = id;
        node.prev = first + (i + count - 1) % count;
        node.next = first + (i + 1) % count;
        m_nodes.push_back(node);
    }
    return first;
}

void PolygonTriangulator::RemoveNode(int node) {
    Node& n = m_nodes[node];
    m_nodes[n.prev].next = n.next;
    m_nodes[n.next].prev = n.prev;
    n.removed = true;
}

// Turning by more than rounding errors: the cut's corners come from single-precision
// points, so three corners on one straight cut line can bend by a few 1e-7. Those are flat:
// neither ears (no sliver along an edge) nor reflex
double PolygonTriangulator::Turn(int node) const {
    const Node& b = m_nodes[node];
    const Node& a = m_nodes[b.prev];
    const Node& c = m_nodes[b.next];
    const double ab = std::abs(b.x - a.x) + std::abs(b.y - a.y), bc = std::abs(c.x - b.x) + std::abs(c.y - b.y);
    const double turn = Orient(a, b, c), flat = kFlat * ab * bc;
    return turn > flat ? 1.0 : (turn < -flat ? -1.0 : 0.0);
}

bool PolygonTriangulator::IsConvex(int node) const { return Turn(node) > 0.0; }

// Only reflex corners can lie inside an ear of a simple polygon (the one farthest in from
// the ear's diagonal is reflex), so they are the only ones an ear is tested against
void PolygonTriangulator::TrackIfReflex(int node) {
    Node& n = m_nodes[node];
    if (n.listedReflex || n.removed || Turn(node) >= 0.0) return;
    n.listedReflex = true;
    m_reflex.push_back(node);
}

// No reflex corner inside or on the rim of the corner's triangle. Corners at the same place
// as the triangle's own (the two ends of a hole's bridge) do not count
bool PolygonTriangulator::IsEar(int node) {
    const Node& b = m_nodes[node];
    const int ia = b.prev, ic = b.next;
    const Node& a = m_nodes[ia];
    const Node& c = m_nodes[ic];
    if (!IsConvex(node)) return false;
    for (size_t i = 0; i < m_reflex.size();) {
        const int r = m_reflex[i];
        Node& p = m_nodes[r];
        if (p.removed || Turn(r) >= 0.0) {
            p.listedReflex = false;
            m_reflex[i] = m_reflex.back();
            m_reflex.pop_back();
            continue;
        }
        ++i;
        if (r == ia || r == ic || SamePlace(p, a) || SamePlace(p, b) || SamePlace(p, c)) continue;
        if (InTriangle(a, b, c, p)) return false;
    }
    return true;
}

void PolygonTriangulator::Emit(int a, int b, int c, bool flip, std::vector<uint32_t>& triangles) const {
    uint32_t ia = m_nodes[a].id, ib = m_nodes[b].id, ic = m_nodes[c].id;
    // The two ends of a bridge make triangles with a repeated corner: nothing to draw, and
    // their two edges along the bridge cancel
    if (ia == ib || ib == ic || ic == ia) return;
    if (flip) std::swap(ib, ic);
    triangles.push_back(ia);
    triangles.push_back(ib);
    triangles.push_back(ic);
}

void PolygonTriangulator::ClipEars(int start, bool flipOutput, std::vector<uint32_t>& triangles, Stats& stats) {
    m_reflex.clear();
    for (int p = start;;) {
        m_nodes[p].listedReflex = false;
        TrackIfReflex(p);
        p = m_nodes[p].next;
        if (p == start) break;
    }

    // Pass 0 clips proper ears; when a whole round finds none, pass 1 clips flat corners
    // (collinear or repeated points, zero area), pass 2 any convex corner, pass 3 anything
    int ear = start, stop = start, pass = 0;
    for (;;) {
        const int prev = m_nodes[ear].prev, next = m_nodes[ear].next;
        if (prev == next || prev == ear) break;
        if (m_nodes[prev].prev == next) {
            Emit(prev, ear, next, flipOutput, triangles);
            RemoveNode(ear);
            break;
        }
        bool clip = false;
        if (pass == 0) {
            clip = IsEar(ear);
        } else if (pass == 1) {
            const Node &a = m_nodes[prev], &b = m_nodes[ear], &c = m_nodes[next];
            const double ab = std::abs(b.x - a.x) + std::abs(b.y - a.y), bc = std::abs(c.x - b.x) + std::abs(c.y - b.y);
            clip = std::abs(Orient(a, b, c)) <= kFlat * ab * bc;
        } else if (pass == 2) {
            clip = IsConvex(ear);
        } else {
            clip = true;
        }
        if (clip) {
            if (pass > 0) ++stats.fallbackClips;
            Emit(prev, ear, next, flipOutput, triangles);
            RemoveNode(ear);
            TrackIfReflex(prev);
            TrackIfReflex(next);
            pass = 0;
            // Going on past the next corner spreads the ears around instead of fanning
            ear = m_nodes[next].next;
            stop = ear;
            continue;
        }
        ear = next;
        if (ear == stop) pass = std::min(pass + 1, 3);
    }
}

// The corner of a hole's leftmost point's bridge: the outline edge first hit by a ray to
// the left, then among the reflex corners in the triangle swept by the ray the one at the
// smallest angle to it (the nearest visible corner)
int PolygonTriangulator::FindBridge(int holeNode, int outer) const {
    const Node& h = m_nodes[holeNode];
    const double hx = h.x, hy = h.y;
    double qx = -std::numeric_limits<double>::infinity();
    int m = -1;
    int p = outer;
    do {
        const Node& a = m_nodes[p];
        const Node& b = m_nodes[a.next];
        if (hy <= a.y && hy >= b.y && b.y != a.y) {
            double x = a.x + (hy - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x <= hx && x > qx) {
                qx = x;
                m = a.x < b.x ? p : a.next;
                if (x == hx) return m;
            }
        }
        p = a.next;
    } while (p != outer);
    if (m < 0) return -1;

    const int stop = m;
    const double mx = m_nodes[m].x, my = m_nodes[m].y;
    const glm::dvec2 t0(hy < my ? hx : qx, hy), t1(mx, my), t2(hy < my ? qx : hx, hy);
    double tanMin = std::numeric_limits<double>::infinity();
    p = m;
    do {
        const Node& n = m_nodes[p];
        if (hx >= n.x && n.x >= mx && hx != n.x && InTriangle(t0, t1, t2, n)) {
            double tan = std::abs(hy - n.y) / (hx - n.x);
            if (LocallyInside(p, holeNode)) {
                const Node& best = m_nodes[m];
                bool better = tan < tanMin;
                if (!better && tan == tanMin) {
                    // Of two corners in line, the nearer; of two at the same place, the one
                    // whose sector holds the other's
                    better =
                        n.x > best.x || (n.x == best.x && Orient(m_nodes[best.prev], best, m_nodes[n.prev]) > 0.0 &&
                                         Orient(m_nodes[n.next], best, m_nodes[best.next]) > 0.0);
                }
                if (better) {
                    m = p;
                    tanMin = tan;
                }
            }
        }
        p = n.next;
    } while (p != stop);
    return m;
}

// The diagonal a-b leaves a into the polygon's inside
bool PolygonTriangulator::LocallyInside(int ia, int ib) const {
    const Node& a = m_nodes[ia];
    const Node& b = m_nodes[ib];
    const Node& prev = m_nodes[a.prev];
    const Node& next = m_nodes[a.next];
    if (Orient(prev, a, next) > 0.0) return Orient(a, b, next) <= 0.0 && Orient(a, prev, b) <= 0.0;
    return Orient(a, b, prev) > 0.0 || Orient(a, next, b) > 0.0;
}

// Joins a (outline) to b (hole) by a bridge walked both ways; returns the copy of b
int PolygonTriangulator::Split(int a, int b) {
    const int a2 = int(m_nodes.size());
    const int b2 = a2 + 1;
    Node na = m_nodes[a], nb = m_nodes[b];
    na.listedReflex = nb.listedReflex = false;
    m_nodes.push_back(na);
    m_nodes.push_back(nb);
    const int an = m_nodes[a].next, bp = m_nodes[b].prev;
    m_nodes[a].next = b;
    m_nodes[b].prev = a;
    m_nodes[a2].next = an;
    m_nodes[an].prev = a2;
    m_nodes[b2].next = a2;
    m_nodes[a2].prev = b2;
    m_nodes[bp].next = b2;
    m_nodes[b2].prev = bp;
    return b2;
}

void PolygonTriangulator::EliminateHoles(std::vector<int>& holeStarts, int outer) {
    std::sort(holeStarts.begin(), holeStarts.end(), [&](int a, int b) {
        const Node &na = m_nodes[a], &nb = m_nodes[b];
        return na.x < nb.x || (na.x == nb.x && na.y < nb.y);
    });
    for (int& hole : holeStarts) {
        int bridge = FindBridge(hole, outer);
        if (bridge < 0) continue;
        Split(bridge, hole);
        hole = -1;
    }
}

}  // namespace Engine
