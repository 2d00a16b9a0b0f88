#include "flow/scenery/PathTerrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/spline/Spline.h"

namespace Game::Scenery {
namespace {

// The polyline the ground is measured against; finer than the cells, coarse enough to be cheap
constexpr float kPolylineSpacing = 1.5f;
// More grid points than this per side and the cells grow instead
constexpr int kMaxCellsPerSide = 320;
// Metres; the ground is culled tile by tile
constexpr float kTileSize = 24.0f;

// Cells across a span, at most `max`: a span of no size, NaN or infinity gives none
int CellCount(float span, float cell, int max) {
    float n = std::ceil(span / cell);
    if (!(n > 0.0f)) return 0;
    return n >= float(max) ? max : int(n);
}

float SmoothStep(float edge0, float edge1, float x) {
    if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void TerrainValley::Describe(Engine::FieldList<TerrainValley>& f) {
    f.Field("start", &TerrainValley::start).Required();
    f.Field("end", &TerrainValley::end).Required();
    f.Field("depth", &TerrainValley::depth);
    f.Field("ramp", &TerrainValley::ramp);
    f.Field("width", &TerrainValley::width);
}

void TerrainShape::Describe(Engine::FieldList<TerrainShape>& f) {
    f.Field("extent", &TerrainShape::extent);
    f.Field("farExtent", &TerrainShape::farExtent);
    f.Field("cellSize", &TerrainShape::cellSize);
    f.Field("baseHeight", &TerrainShape::baseHeight);
    f.Field("roadClearance", &TerrainShape::roadClearance);
    f.Field("shoulderWidth", &TerrainShape::shoulderWidth);
    f.Field("blendWidth", &TerrainShape::blendWidth);
    f.Field("hillHeight", &TerrainShape::hillHeight);
    f.Field("hillScale", &TerrainShape::hillScale);
    f.Field("hillStart", &TerrainShape::hillStart);
    f.Field("hillRamp", &TerrainShape::hillRamp);
    f.Field("bumpHeight", &TerrainShape::bumpHeight);
    f.Field("bumpScale", &TerrainShape::bumpScale);
    f.Field("seed", &TerrainShape::seed);
    f.Field("valleys", &TerrainShape::valleys);
    f.Field("groundColor", &TerrainShape::groundColor);
    f.Field("groundColorAlt", &TerrainShape::groundColorAlt);
    f.Field("shoulderColor", &TerrainShape::shoulderColor);
    f.Field("cliffColor", &TerrainShape::cliffColor);
    f.Field("cliffSlope", &TerrainShape::cliffSlope);
    f.Field("peakHeight", &TerrainShape::peakHeight);
    f.Field("peakColor", &TerrainShape::peakColor);
}

TerrainField::TerrainField(const Engine::Spline& path, const TerrainShape& shape)
    : m_shape(shape), m_polyline(path, kPolylineSpacing) {}

float TerrainField::Carve(const PathProximity& near, float* depth) const {
    float carve = 0.0f;
    *depth = 0.0f;
    for (const TerrainValley& v : m_shape.valleys) {
        float ramp = std::min(std::max(v.ramp, 0.0f), 0.5f * (v.end - v.start));
        float along = SmoothStep(v.start, v.start + ramp, near.pathDistance) *
                      (1.0f - SmoothStep(v.end - ramp, v.end, near.pathDistance));
        float across = 1.0f - SmoothStep(v.width, v.width + m_shape.blendWidth, near.distance);
        float c = along * across;
        if (c * v.depth > carve * *depth) {
            carve = c;
            *depth = v.depth;
        }
    }
    return carve;
}

float TerrainField::HeightFrom(const glm::vec2& xz, const PathProximity& near) const {
    const TerrainShape& s = m_shape;
    float d = near.distance;
    float underPath = near.pathHeight - s.roadClearance;
    float open = SmoothStep(s.shoulderWidth, s.shoulderWidth + s.blendWidth, d);
    // Hills and lumps calm down again at the far rim, so the ground ends at its base height
    float rim = 1.0f - SmoothStep(s.extent * 0.8f, s.extent, d);
    float hillScale = std::max(s.hillScale, 0.1f);
    float hills = s.hillHeight * (0.5f + 0.5f * FractalNoise(xz / hillScale, s.seed)) *
                  SmoothStep(s.hillStart, s.hillStart + s.hillRamp, d);
    float bumps = s.bumpHeight * ValueNoise(xz / std::max(s.bumpScale, 0.1f), s.seed + 7u) * open;
    float depth = 0.0f;
    float carve = Carve(near, &depth);
    return glm::mix(underPath, s.baseHeight, open) + (hills + bumps) * rim * (1.0f - carve) - depth * carve;
}

float TerrainField::HeightAt(const glm::vec2& xz) const {
    if (m_polyline.Empty()) return m_shape.baseHeight;
    return HeightFrom(xz, m_polyline.Nearest(xz));
}

template <class Emit>
void TerrainField::AddFarGround(const Emit& triangle) const {
    const TerrainShape& s = m_shape;
    if (s.farExtent <= 0.0f) return;
    // Coarse flat cells from just inside the shaped ground's rim outwards, a little below it so
    // the shaped ground wins where the two overlap
    float cell = std::max(s.cellSize * 4.0f, 12.0f);
    float reach = s.extent + s.farExtent;
    glm::vec2 lo = m_polyline.Min() - glm::vec2(reach), hi = m_polyline.Max() + glm::vec2(reach);
    int nx = CellCount(hi.x - lo.x, cell, kMaxCellsPerSide);
    int nz = CellCount(hi.y - lo.y, cell, kMaxCellsPerSide);
    float y = s.baseHeight - 0.05f;
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            glm::vec2 a = lo + glm::vec2(float(x), float(z)) * cell, c = a + glm::vec2(cell);
            float nearest = m_polyline.Nearest((a + c) * 0.5f).distance;
            if (nearest < s.extent * 0.85f - cell || nearest > reach) continue;
            FlatPoint pa{{a.x, y, a.y}, reach}, pb{{c.x, y, a.y}, reach}, pc{{c.x, y, c.y}, reach},
                pd{{a.x, y, c.y}, reach};
            triangle(pa, pd, pc);
            triangle(pa, pc, pb);
        }
}

std::shared_ptr<Engine::Mesh> TerrainField::BuildMesh(const glm::mat4& worldToLocal) const {
    auto mesh = std::make_shared<Engine::Mesh>("PathTerrain");
    if (m_polyline.Empty()) return mesh;
    const TerrainShape& s = m_shape;
    glm::vec2 lo = m_polyline.Min() - glm::vec2(s.extent), hi = m_polyline.Max() + glm::vec2(s.extent);
    // A path out where floats have no room left between cells gets no ground
    if (!std::isfinite(hi.x - lo.x) || !std::isfinite(hi.y - lo.y)) {
        Engine::Log::Warning("SCENERY",
                             "The path reaches beyond any ground that can be built; the terrain is left out");
        return mesh;
    }
    float cell = std::max({s.cellSize, 0.25f, (hi.x - lo.x) / kMaxCellsPerSide, (hi.y - lo.y) / kMaxCellsPerSide});
    // Rounding may add one cell to a side that the size limit filled
    int nx = CellCount(hi.x - lo.x, cell, kMaxCellsPerSide + 1),
        nz = CellCount(hi.y - lo.y, cell, kMaxCellsPerSide + 1);

    using GridPoint = FlatPoint;
    std::vector<GridPoint> grid(size_t((nx + 1) * (nz + 1)));
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            glm::vec2 xz = lo + glm::vec2(float(x), float(z)) * cell;
            PathProximity near = m_polyline.Nearest(xz);
            grid[size_t(z * (nx + 1) + x)] = {{xz.x, HeightFrom(xz, near), xz.y}, near.distance};
        }

    std::vector<glm::vec3> vertices, normals;
    std::vector<Engine::Color32> colors;
    std::vector<glm::vec2> uvs;
    bool mirrored = glm::determinant(glm::mat3(worldToLocal)) < 0.0f;
    auto triangle = [&](const GridPoint& a, const GridPoint& b, const GridPoint& c) {
        // Counter-clockwise seen from above: the normal points up
        glm::vec3 n = glm::normalize(glm::cross(b.world - a.world, c.world - a.world));
        glm::vec3 centre = (a.world + b.world + c.world) / 3.0f;
        float distance = (a.distance + b.distance + c.distance) / 3.0f;
        Engine::Color color;
        if (n.y < s.cliffSlope) color = s.cliffColor;
        else if (centre.y - s.baseHeight > s.peakHeight) color = s.peakColor;
        else if (distance < s.shoulderWidth) color = s.shoulderColor;
        else
            color = ValueNoise(glm::vec2(centre.x, centre.z) / 7.0f, s.seed + 13u) > 0.1f ? s.groundColorAlt
                                                                                          : s.groundColor;
        Engine::Color32 c32(color);
        glm::vec3 corners[3] = {a.world, b.world, c.world};
        if (mirrored) std::swap(corners[1], corners[2]);
        glm::vec3 p[3];
        for (int i = 0; i < 3; ++i) p[i] = glm::vec3(worldToLocal * glm::vec4(corners[i], 1.0f));
        glm::vec3 local = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        for (int i = 0; i < 3; ++i) {
            vertices.push_back(p[i]);
            normals.push_back(local);
            colors.push_back(c32);
            uvs.emplace_back(corners[i].x / 4.0f, corners[i].z / 4.0f);
        }
    };
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            const GridPoint& a = grid[size_t(z * (nx + 1) + x)];
            const GridPoint& b = grid[size_t(z * (nx + 1) + x + 1)];
            const GridPoint& c = grid[size_t((z + 1) * (nx + 1) + x + 1)];
            const GridPoint& d = grid[size_t((z + 1) * (nx + 1) + x)];
            if (std::min({a.distance, b.distance, c.distance, d.distance}) > s.extent) continue;
            // Cells split along alternating diagonals read less like a grid
            if ((x + z) % 2 == 0) {
                triangle(a, d, c);
                triangle(a, c, b);
            } else {
                triangle(a, d, b);
                triangle(b, d, c);
            }
        }
    AddFarGround(triangle);
    std::vector<uint32_t> indices(vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint32_t(i);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

void PathTerrain::Describe(Engine::FieldList<PathTerrain>& f) {
    f.Field("m_path", &PathTerrain::m_path).Required();
    f.Field("m_material", &PathTerrain::m_material);
    f.Field("m_shape", &PathTerrain::m_shape);
}

void PathTerrain::Awake() { Rebuild(); }

const TerrainField* PathTerrain::Field() const {
    if (!m_field && m_path) m_field = std::make_unique<TerrainField>(*m_path.Get(), m_shape);
    return m_field.get();
}

float PathTerrain::HeightAt(const glm::vec2& xz) const {
    const TerrainField* field = Field();
    return field ? field->HeightAt(xz) : m_shape.baseHeight;
}

void PathTerrain::Rebuild() {
    m_field.reset();
    const TerrainField* field = Field();
    if (!field) {
        Engine::Log::Warning("SCENERY", "PathTerrain on \"" + GetGameObject()->Name() + "\" has no path");
        return;
    }
    Engine::GameObject* go = GetGameObject();
    auto* filter = go->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = go->AddComponent<Engine::MeshFilter>();
    std::shared_ptr<Engine::Mesh> mesh = field->BuildMesh(GetTransform()->WorldToLocalMatrix());
    // In tiles, so a frame draws the ground in view, not the whole level's
    Engine::Meshes::SplitIntoTiles(*mesh, kTileSize);
    filter->SetMesh(std::move(mesh));
    auto* renderer = go->GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<Engine::MeshRenderer>();
    if (m_material) renderer->SetSharedMaterial(m_material);
    else if (!renderer->SharedMaterial())
        renderer->SetSharedMaterial(Engine::Material::Create("Lit", Engine::Color::White));
}

}  // namespace Game::Scenery
