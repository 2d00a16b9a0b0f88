#include "engine/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Meshes {
namespace {

constexpr float kPi = glm::pi<float>();

// Collects flat-shaded triangles; each gets its own three vertices and its face normal
class FlatBuilder {
public:
    explicit FlatBuilder(Color32 color = Color32(255, 255, 255, 255)) : m_color(color) {}

    void SetColor(const Color& color) { m_color = Color32(color); }

    // Reordered if needed so the face points away from `inside`
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& inside, glm::vec2 ua = {0, 0},
                  glm::vec2 ub = {1, 0}, glm::vec2 uc = {1, 1}) {
        glm::vec3 n = glm::cross(b - a, c - a);
        float area = glm::length(n);
        if (area < 1e-12f) return;
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n /= area;
        uint32_t base = uint32_t(m_vertices.size());
        for (const auto& [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            m_vertices.push_back(p);
            m_normals.push_back(n);
            m_uvs.push_back(uv);
            m_colors.push_back(m_color);
        }
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
    }

    // Four corners in order around the face
    // Four corners in order around the face. A flat quad shares its corners between its two
    // triangles: fewer vertices for the software rasteriser to shade
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const glm::vec3& inside) {
        glm::vec3 n1 = glm::cross(b - a, c - a), n2 = glm::cross(c - a, d - a);
        float l1 = glm::length(n1), l2 = glm::length(n2);
        if (l1 < 1e-12f || l2 < 1e-12f || glm::dot(n1 / l1, n2 / l2) < 0.99999f) {
            Triangle(a, b, c, inside, {0, 0}, {1, 0}, {1, 1});
            Triangle(a, c, d, inside, {0, 0}, {1, 1}, {0, 1});
            return;
        }
        glm::vec2 ua{0, 0}, ub{1, 0}, uc{1, 1}, ud{0, 1};
        glm::vec3 n = n1 / l1;
        if (glm::dot(n, (a + b + c + d) * 0.25f - inside) < 0.0f) {
            std::swap(b, d);
            std::swap(ub, ud);
            n = -n;
        }
        uint32_t base = uint32_t(m_vertices.size());
        for (const auto& [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}, std::pair{d, ud}}) {
            m_vertices.push_back(p);
            m_normals.push_back(n);
            m_uvs.push_back(uv);
            m_colors.push_back(m_color);
        }
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(m_vertices));
        mesh->SetNormals(std::move(m_normals));
        mesh->SetUVs(std::move(m_uvs));
        mesh->SetColors(std::move(m_colors));
        mesh->SetTriangles(std::move(m_indices));
        return mesh;
    }

private:
    Color32 m_color;
    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec2> m_uvs;
    std::vector<Color32> m_colors;
    std::vector<uint32_t> m_indices;
};

glm::vec3 Ring(float radius, float angle, float y) { return {radius * std::sin(angle), y, radius * std::cos(angle)}; }

// Rings of points around Y joined into bands; `radii` and `heights` describe the profile
// from bottom to top; a zero radius is a pole
void Lathe(FlatBuilder& builder, const std::vector<float>& radii, const std::vector<float>& heights, int segments,
           bool capBottom, bool capTop) {
    segments = std::max(segments, 3);
    auto point = [&](size_t ring, int s) {
        return Ring(radii[ring], 2.0f * kPi * float(s) / float(segments), heights[ring]);
    };
    for (size_t r = 0; r + 1 < radii.size(); ++r) {
        glm::vec3 inside(0.0f, 0.5f * (heights[r] + heights[r + 1]), 0.0f);
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            if (radii[r] > 0.0f && radii[r + 1] > 0.0f) {
                builder.Quad(a, b, c, d, inside);
                continue;
            }
            if (radii[r] > 0.0f) builder.Triangle(a, b, c, inside);
            if (radii[r + 1] > 0.0f) builder.Triangle(a, c, d, inside);
        }
    }
    auto cap = [&](size_t ring, float towards) {
        glm::vec3 centre(0.0f, heights[ring], 0.0f);
        for (int s = 0; s < segments; ++s)
            builder.Triangle(centre, point(ring, s), point(ring, s + 1), centre + glm::vec3(0, towards, 0));
    };
    if (capBottom && radii.front() > 0.0f) cap(0, 1.0f);
    if (capTop && radii.back() > 0.0f) cap(radii.size() - 1, -1.0f);
}

void AddBox(FlatBuilder& builder, const glm::vec3& centre, const glm::vec3& size) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = centre + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& f : faces) builder.Quad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], centre);
}

void AddFrustum(FlatBuilder& builder, const glm::vec3& base, const glm::vec2& bottom, const glm::vec2& top,
                float height) {
    glm::vec3 c[8];
    for (int i = 0; i < 8; ++i) {
        const glm::vec2& s = (i & 2) ? top : bottom;
        c[i] = base + glm::vec3((i & 1) ? s.x * 0.5f : -s.x * 0.5f, (i & 2) ? height : 0.0f,
                                (i & 4) ? s.y * 0.5f : -s.y * 0.5f);
    }
    glm::vec3 inside = base + glm::vec3(0.0f, height * 0.5f, 0.0f);
    const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& f : faces) builder.Quad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], inside);
}

std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> registry;
    return registry;
}

}  // namespace

std::shared_ptr<Mesh> Box(const glm::vec3& size) {
    FlatBuilder builder;
    AddBox(builder, glm::vec3(0.0f), size);
    return builder.Build("Box");
}

std::shared_ptr<Mesh> Frustum(const glm::vec2& bottomSize, const glm::vec2& topSize, float height) {
    FlatBuilder builder;
    AddFrustum(builder, glm::vec3(0.0f, -height * 0.5f, 0.0f), bottomSize, topSize, height);
    return builder.Build("Frustum");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<float> radii, heights;
    for (int r = 0; r <= rings; ++r) {
        float polar = kPi * float(r) / float(rings);
        radii.push_back(r == 0 || r == rings ? 0.0f : radius * std::sin(polar));
        heights.push_back(-radius * std::cos(polar));
    }
    FlatBuilder builder;
    Lathe(builder, radii, heights, segments, false, false);
    return builder.Build("Sphere");
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings) {
    capRings = std::max(capRings, 1);
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<float> radii, heights;
    for (int r = 0; r <= capRings; ++r) {
        float polar = 0.5f * kPi * float(r) / float(capRings);
        radii.push_back(radius * std::sin(polar));
        heights.push_back(-half - radius * std::cos(polar));
    }
    for (int r = capRings; r >= 0; --r) {
        float polar = 0.5f * kPi * float(r) / float(capRings);
        radii.push_back(radius * std::sin(polar));
        heights.push_back(half + radius * std::cos(polar));
    }
    FlatBuilder builder;
    Lathe(builder, radii, heights, segments, false, false);
    return builder.Build("Capsule");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    FlatBuilder builder;
    Lathe(builder, {radius, radius}, {-height * 0.5f, height * 0.5f}, segments, true, true);
    return builder.Build("Cylinder");
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    FlatBuilder builder;
    Lathe(builder, {radius, 0.0f}, {-height * 0.5f, height * 0.5f}, segments, true, false);
    return builder.Build("Cone");
}

std::shared_ptr<Mesh> Rock(float radius, float roughness, uint32_t seed) {
    // Displaces the shared corners of a low sphere, then builds flat faces over them
    constexpr int kSegments = 7, kRings = 5;
    auto hash = [seed](int a, int b) {
        uint32_t h = seed * 0x9E3779B1u ^ uint32_t(a) * 0x85EBCA77u ^ uint32_t(b) * 0xC2B2AE3Du;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        return float(h & 0xFFFF) / 65535.0f;
    };
    auto corner = [&](int ring, int s) {
        s %= kSegments;
        bool pole = ring == 0 || ring == kRings;
        float polar = kPi * float(ring) / float(kRings), angle = 2.0f * kPi * float(s) / float(kSegments);
        float r = radius * (1.0f + roughness * (hash(ring, pole ? 0 : s) * 2.0f - 1.0f));
        return glm::vec3(r * std::sin(polar) * std::sin(angle), -r * std::cos(polar) * 0.8f,
                         r * std::sin(polar) * std::cos(angle));
    };
    FlatBuilder builder;
    const glm::vec3 centre(0.0f);
    for (int ring = 0; ring < kRings; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            glm::vec3 a = corner(ring, s), b = corner(ring, s + 1), c = corner(ring + 1, s + 1),
                      d = corner(ring + 1, s);
            if (ring > 0) builder.Triangle(a, b, c, centre);
            if (ring + 1 < kRings) builder.Triangle(a, c, d, centre);
        }
    return builder.Build("Rock");
}

std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions) {
    int n = std::max(subdivisions, 1);
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            glm::vec2 t(float(x) / float(n), float(z) / float(n));
            vertices.emplace_back((t.x - 0.5f) * width, 0.0f, (t.y - 0.5f) * depth);
            uvs.push_back(t);
        }
    std::vector<uint32_t> indices;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            uint32_t a = uint32_t(z * (n + 1) + x), b = a + 1, c = a + uint32_t(n + 1) + 1, d = a + uint32_t(n + 1);
            // cross(d - a, c - a) is +Y
            indices.insert(indices.end(), {a, d, c, a, c, b});
        }
    auto mesh = std::make_shared<Mesh>("Plane");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::vector<glm::vec3>(size_t((n + 1) * (n + 1)), glm::vec3(0.0f, 1.0f, 0.0f)));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

std::shared_ptr<Mesh> Quad(const glm::vec2& size) {
    glm::vec2 h = size * 0.5f;
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}});
    mesh->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // cross(c - a, b - a) faces -Z
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts, std::string name) {
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color32> colors;
    std::vector<uint32_t> indices;
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        uint32_t base = uint32_t(vertices.size());
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        for (int i = 0; i < m.VertexCount(); ++i) {
            vertices.push_back(glm::vec3(part.transform * glm::vec4(m.Vertices()[size_t(i)], 1.0f)));
            glm::vec3 n = m.Normals().empty() ? glm::vec3(0, 1, 0) : normalMatrix * m.Normals()[size_t(i)];
            normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0));
            uvs.push_back(m.UVs().empty() ? glm::vec2(0.0f) : m.UVs()[size_t(i)]);
            Color c = m.Colors().empty() ? Color::White : Color(m.Colors()[size_t(i)]);
            colors.push_back(Color32(c * part.color));
        }
        for (int s = 0; s < m.SubMeshCount(); ++s) {
            const auto& tris = m.Triangles(s);
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                indices.push_back(base + tris[i]);
                indices.push_back(base + tris[mirrored ? i + 2 : i + 1]);
                indices.push_back(base + tris[mirrored ? i + 1 : i + 2]);
            }
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

std::shared_ptr<Mesh> MergeSubMeshes(const std::vector<std::vector<MeshPart>>& groups, std::string name) {
    std::vector<glm::vec3> vertices, normals;
    std::vector<Color32> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::vector<uint32_t>> subMeshes(std::max<size_t>(groups.size(), 1));
    for (size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].empty()) continue;
        std::shared_ptr<Mesh> merged = Merge(groups[g]);
        uint32_t base = uint32_t(vertices.size());
        vertices.insert(vertices.end(), merged->Vertices().begin(), merged->Vertices().end());
        normals.insert(normals.end(), merged->Normals().begin(), merged->Normals().end());
        colors.insert(colors.end(), merged->Colors().begin(), merged->Colors().end());
        uvs.insert(uvs.end(), merged->UVs().begin(), merged->UVs().end());
        for (uint32_t index : merged->Triangles(0)) subMeshes[g].push_back(base + index);
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetUVs(std::move(uvs));
    mesh->SetSubMeshCount(int(subMeshes.size()));
    for (size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(std::move(subMeshes[s]), int(s));
    return mesh;
}

void SplitIntoTiles(Mesh& mesh, float tileSize) {
    if (mesh.SubMeshCount() != 1 || tileSize <= 0.0f) return;
    const std::vector<glm::vec3>& v = mesh.Vertices();
    const std::vector<uint32_t>& triangles = mesh.Triangles(0);
    std::map<std::pair<int, int>, std::vector<uint32_t>> tiles;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        glm::vec3 centre = (v[triangles[i]] + v[triangles[i + 1]] + v[triangles[i + 2]]) / 3.0f;
        auto& tile = tiles[{int(std::floor(centre.x / tileSize)), int(std::floor(centre.z / tileSize))}];
        tile.insert(tile.end(), triangles.begin() + ptrdiff_t(i), triangles.begin() + ptrdiff_t(i) + 3);
    }
    if (tiles.size() < 2) return;
    mesh.SetSubMeshCount(int(tiles.size()));
    int s = 0;
    for (auto& [key, indices] : tiles) mesh.SetTriangles(std::move(indices), s++);
}

std::shared_ptr<Mesh> Simplify(const Mesh& mesh, float cellSize) {
    const std::vector<glm::vec3>& v = mesh.Vertices();
    cellSize = std::max(cellSize, 1e-5f);
    // Every corner moves to the average of the corners in its cell
    std::unordered_map<uint64_t, std::pair<glm::vec3, int>> cells;
    std::vector<uint64_t> cellOf(v.size());
    auto key = [&](const glm::vec3& p) {
        glm::ivec3 c(glm::floor(p / cellSize));
        return (uint64_t(uint32_t(c.x) & 0x1FFFFFu) << 42) | (uint64_t(uint32_t(c.y) & 0x1FFFFFu) << 21) |
               uint64_t(uint32_t(c.z) & 0x1FFFFFu);
    };
    for (size_t i = 0; i < v.size(); ++i) {
        cellOf[i] = key(v[i]);
        auto& cell = cells[cellOf[i]];
        cell.first += v[i];
        cell.second += 1;
    }
    auto welded = [&](uint32_t i) {
        const auto& cell = cells[cellOf[i]];
        return cell.first / float(cell.second);
    };
    std::vector<glm::vec3> vertices, normals;
    std::vector<Color32> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::vector<uint32_t>> subMeshes(size_t(mesh.SubMeshCount()));
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<uint32_t>& t = mesh.Triangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            if (cellOf[t[i]] == cellOf[t[i + 1]] || cellOf[t[i + 1]] == cellOf[t[i + 2]] ||
                cellOf[t[i]] == cellOf[t[i + 2]])
                continue;
            glm::vec3 corners[3] = {welded(t[i]), welded(t[i + 1]), welded(t[i + 2])};
            glm::vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
            if (glm::dot(n, n) < 1e-14f) continue;
            n = glm::normalize(n);
            // A face the welding turned over would show its back
            if (!mesh.Normals().empty() && glm::dot(n, mesh.Normals()[t[i]]) < 0.0f) continue;
            Color32 color = mesh.Colors().empty() ? Color32(255, 255, 255, 255) : mesh.Colors()[t[i]];
            glm::vec2 uv = mesh.UVs().empty() ? glm::vec2(0.0f) : mesh.UVs()[t[i]];
            for (const glm::vec3& p : corners) {
                subMeshes[size_t(s)].push_back(uint32_t(vertices.size()));
                vertices.push_back(p);
                normals.push_back(n);
                colors.push_back(color);
                uvs.push_back(uv);
            }
        }
    }
    auto simple = std::make_shared<Mesh>(mesh.Name());
    simple->SetVertices(std::move(vertices));
    simple->SetNormals(std::move(normals));
    simple->SetColors(std::move(colors));
    simple->SetUVs(std::move(uvs));
    simple->SetSubMeshCount(int(subMeshes.size()));
    for (size_t s = 0; s < subMeshes.size(); ++s) simple->SetTriangles(std::move(subMeshes[s]), int(s));
    return simple;
}

void BuildLods(Mesh& mesh, const std::vector<float>& screenHeights, float firstCell, float step) {
    glm::vec3 size = mesh.GetBounds().extents * 2.0f;
    float extent = std::max({size.x, size.y, size.z});
    std::vector<Mesh::Lod> lods;
    int triangles = mesh.TriangleCount();
    float cell = firstCell;
    for (float height : screenHeights) {
        float cellSize = extent * cell;
        std::shared_ptr<Mesh> coarse = Simplify(mesh, cellSize);
        cell *= step;
        int count = coarse->TriangleCount();
        if (count == 0 || float(count) > 0.8f * float(triangles)) continue;
        // A version that lost a part of the outline (a figure's legs) would change what the
        // player sees, not only how finely: welding moves a corner by less than a cell, so
        // its box may not shrink by more than that
        glm::vec3 lost = glm::max(coarse->GetBounds().Min() - mesh.GetBounds().Min(),
                                  mesh.GetBounds().Max() - coarse->GetBounds().Max());
        if (std::max({lost.x, lost.y, lost.z}) > cellSize) break;
        triangles = count;
        lods.push_back({std::move(coarse), height});
    }
    mesh.SetLods(std::move(lods));
}

std::shared_ptr<Mesh> SwordBlade(const BladeShape& shape) {
    float hw = shape.width * 0.5f, ht = shape.thickness * 0.5f;
    float shoulder = std::max(shape.length - shape.tipLength, 0.0f);
    // The ring narrows a little towards the shoulder, as forged blades do
    const glm::vec3 base[4] = {{hw, 0, 0}, {0, 0, ht}, {-hw, 0, 0}, {0, 0, -ht}};
    glm::vec3 upper[4];
    for (int i = 0; i < 4; ++i) upper[i] = glm::vec3(base[i].x * 0.85f, shoulder, base[i].z * 0.9f);
    glm::vec3 tip(0.0f, shape.length, 0.0f);
    FlatBuilder builder;
    glm::vec3 inside(0.0f, shoulder * 0.5f, 0.0f);
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        builder.Quad(base[i], base[j], upper[j], upper[i], inside);
        builder.Triangle(upper[i], upper[j], tip, glm::vec3(0.0f, shoulder, 0.0f));
    }
    builder.Triangle(base[0], base[1], base[2], glm::vec3(0, 1, 0));
    builder.Triangle(base[0], base[2], base[3], glm::vec3(0, 1, 0));
    return builder.Build("SwordBlade");
}

std::shared_ptr<Mesh> Sword(const SwordStyle& style) {
    using glm::translate;
    const glm::mat4 id(1.0f);
    float grip = style.gripLength;
    std::vector<MeshPart> parts = {
        {Cylinder(0.022f, grip, 8), translate(id, {0, grip * 0.5f, 0}), style.gripColor},
        {Sphere(0.04f, 8, 4), translate(id, {0, -0.02f, 0}), style.guardColor},
        {Box({style.blade.width * 2.6f, 0.045f, 0.07f}), translate(id, {0, grip + 0.02f, 0}), style.guardColor},
        {SwordBlade(style.blade), translate(id, {0, grip + 0.04f, 0}), style.bladeColor},
    };
    return Merge(parts, "Sword");
}

std::shared_ptr<Mesh> Character(const CharacterStyle& style) {
    using glm::translate;
    const glm::mat4 id(1.0f);
    float k = style.height / 1.8f;
    float w = style.bulk;
    auto at = [&](float x, float y, float z) {
        return glm::scale(translate(id, glm::vec3(x * w, y, z) * k), glm::vec3(k));
    };
    auto box = [&](glm::vec3 size) { return Box(size * glm::vec3(w, 1.0f, w)); };
    auto frustum = [&](glm::vec2 b, glm::vec2 t, float h) { return Frustum(b * w, t * w, h); };
    std::vector<MeshPart> parts = {
        // Legs and feet
        {frustum({0.15f, 0.17f}, {0.19f, 0.2f}, 0.8f), at(-0.12f, 0.5f, 0.0f), style.legColor},
        {frustum({0.15f, 0.17f}, {0.19f, 0.2f}, 0.8f), at(0.12f, 0.5f, 0.0f), style.legColor},
        {box({0.17f, 0.1f, 0.28f}), at(-0.12f, 0.05f, 0.05f), style.accentColor},
        {box({0.17f, 0.1f, 0.28f}), at(0.12f, 0.05f, 0.05f), style.accentColor},
        // Hips, body, belt and shoulders
        {box({0.42f, 0.18f, 0.24f}), at(0.0f, 0.95f, 0.0f), style.legColor},
        {frustum({0.38f, 0.22f}, {0.5f, 0.27f}, 0.5f), at(0.0f, 1.28f, 0.0f), style.bodyColor},
        {box({0.44f, 0.06f, 0.26f}), at(0.0f, 1.05f, 0.0f), style.accentColor},
        {box({0.16f, 0.1f, 0.22f}), at(-0.29f, 1.5f, 0.0f), style.accentColor},
        {box({0.16f, 0.1f, 0.22f}), at(0.29f, 1.5f, 0.0f), style.accentColor},
        // Arms and hands
        {frustum({0.1f, 0.11f}, {0.13f, 0.14f}, 0.52f), at(-0.31f, 1.2f, 0.0f), style.bodyColor},
        {frustum({0.1f, 0.11f}, {0.13f, 0.14f}, 0.52f), at(0.31f, 1.2f, 0.0f), style.bodyColor},
        {box({0.11f, 0.12f, 0.12f}), at(-0.31f, 0.88f, 0.0f), style.skinColor},
        {box({0.11f, 0.12f, 0.12f}), at(0.31f, 0.88f, 0.0f), style.skinColor},
        // Neck, head, hair and eyes
        {box({0.12f, 0.08f, 0.12f}), at(0.0f, 1.57f, 0.0f), style.skinColor},
        {box({0.27f, 0.28f, 0.26f}), at(0.0f, 1.72f, 0.0f), style.skinColor},
        {box({0.29f, 0.09f, 0.28f}), at(0.0f, 1.86f, -0.01f), style.accentColor},
        {box({0.05f, 0.05f, 0.02f}), at(-0.065f, 1.74f, 0.13f), Color(0.08f, 0.08f, 0.1f, 1.0f)},
        {box({0.05f, 0.05f, 0.02f}), at(0.065f, 1.74f, 0.13f), Color(0.08f, 0.08f, 0.1f, 1.0f)},
    };
    return Merge(parts, "Character");
}

std::shared_ptr<Mesh> Find(std::string_view name) {
    auto& registry = Registry();
    if (registry.empty()) {
        registry["Cube"] = Box();
        registry["Sphere"] = Sphere(0.5f, 16, 10);
        registry["Capsule"] = Capsule();
        registry["Cylinder"] = Cylinder(0.5f, 2.0f, 16);
        registry["Plane"] = Plane(10.0f, 10.0f, 10);
        registry["Quad"] = Quad();
    }
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void Register(std::string name, std::shared_ptr<Mesh> mesh) {
    Find("Cube");  // the built-ins first, so a registration cannot be lost to them
    Registry()[std::move(name)] = std::move(mesh);
}

void RegisterBuilt(const std::string& name, const std::function<std::shared_ptr<Mesh>()>& build,
                   const LodSettings& lods) {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> built;
    auto it = built.find(name);
    if (it == built.end()) {
        std::shared_ptr<Mesh> mesh = build();
        mesh->SetName(name);
        if (!lods.screenHeights.empty()) BuildLods(*mesh, lods.screenHeights, lods.firstCell, lods.step);
        it = built.emplace(name, std::move(mesh)).first;
    }
    Register(name, it->second);
}

void ResetRegistry() { Registry().clear(); }

}  // namespace Engine::Meshes
