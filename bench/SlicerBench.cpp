// Cutting closed meshes in two, both pieces capped, beside CGAL's clipper doing the same
// work (Polygon_mesh_processing::clip with clip_volume on a Surface_mesh, once with the
// plane and once with its opposite, for the two pieces). UV spheres and capsules of about
// 2,000, 10,000 and 50,000 triangles, cut through the centre and on a tilted plane. Then a
// game cut as a whole: the cut and a collision hull for each piece.
//
// The slicer's figure is what the game pays: Slice() returning two new pieces. CGAL's clip
// works in place, so each of its runs gets a fresh copy of the mesh, made outside the timing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/slicer/Slicer.h"
#include "engine/slicer/SlicerShapes.h"

#if SLICER_BENCH_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct BenchMesh {
    std::string name;
    Engine::SlicerMesh mesh;
};

struct BenchPlane {
    std::string name;
    glm::vec3 point;
    glm::vec3 normal;
};

const std::vector<BenchMesh>& Meshes() {
    namespace Shapes = Engine::SlicerShapes;
    static const std::vector<BenchMesh> meshes = {
        {"sphere_2k", Shapes::UvSphere(0.5f, 32, 32)},
        {"sphere_10k", Shapes::UvSphere(0.5f, 72, 70)},
        {"sphere_50k", Shapes::UvSphere(0.5f, 160, 157)},
        {"capsule_2k", Shapes::Capsule(0.5f, 2.0f, 32, 14, 4)},
        {"capsule_10k", Shapes::Capsule(0.5f, 2.0f, 72, 30, 10)},
        {"capsule_50k", Shapes::Capsule(0.5f, 2.0f, 160, 70, 17)},
    };
    return meshes;
}

const std::vector<BenchPlane>& Planes() {
    static const std::vector<BenchPlane> planes = {
        {"centre", glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)},
        {"tilted", glm::vec3(0.0f), glm::normalize(glm::vec3(0.4f, 1.0f, 0.25f))},
    };
    return planes;
}

// Seconds per cut of each benchmark, for the comparison printed at the end
std::map<std::string, double> g_seconds;

void Record(const std::string& name, double seconds, benchmark::State& state) {
    if (state.iterations() > 0) g_seconds[name] = seconds / double(state.iterations());
}

void BM_Slice(benchmark::State& state, const BenchMesh* mesh, const BenchPlane* plane) {
    Engine::Slicer slicer;
    const double triangles = double(mesh->mesh.TriangleCount());
    double seconds = 0.0, volume = 0.0;
    size_t pieceTriangles = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto result = slicer.Slice(mesh->mesh, plane->point, plane->normal);
        benchmark::DoNotOptimize(result);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (!result) {
            state.SkipWithError("the plane missed");
            return;
        }
        pieceTriangles = result->upper.TriangleCount() + result->lower.TriangleCount();
        if (volume == 0.0) volume = Engine::MeshVolume(result->upper) + Engine::MeshVolume(result->lower);
    }
    Record("slicer/" + mesh->name + "/" + plane->name, seconds, state);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(triangles));
    state.counters["tri_per_us"] = benchmark::Counter(triangles * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["triangles"] = triangles;
    state.counters["piece_triangles"] = double(pieceTriangles);
    state.counters["pieces_volume"] = volume;
}

// The game's cut: both pieces and a collision hull of at most 64 corners for each
void BM_SliceAndHulls(benchmark::State& state, const BenchMesh* mesh, const BenchPlane* plane) {
    Engine::Slicer slicer;
    double seconds = 0.0, hullSeconds = 0.0;
    size_t corners = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto result = slicer.Slice(mesh->mesh, plane->point, plane->normal);
        if (!result) {
            state.SkipWithError("the plane missed");
            return;
        }
        const auto cut = Clock::now();
        Engine::ConvexHull upper = slicer.ComputeHull(result->upper, 64);
        Engine::ConvexHull lower = slicer.ComputeHull(result->lower, 64);
        benchmark::DoNotOptimize(upper);
        benchmark::DoNotOptimize(lower);
        const auto end = Clock::now();
        seconds += std::chrono::duration<double>(end - start).count();
        hullSeconds += std::chrono::duration<double>(end - cut).count();
        corners = upper.vertices.size() + lower.vertices.size();
    }
    Record("cut_and_hulls/" + mesh->name + "/" + plane->name, seconds, state);
    state.counters["hulls_us"] = benchmark::Counter(hullSeconds * 1e6 / double(state.iterations()));
    state.counters["hull_corners"] = double(corners);
}

// One piece's hull alone, from the piece of the tilted cut
void BM_Hull(benchmark::State& state, const BenchMesh* mesh, const BenchPlane* plane, bool upperPiece) {
    Engine::Slicer slicer;
    auto result = slicer.Slice(mesh->mesh, plane->point, plane->normal);
    if (!result) {
        state.SkipWithError("the plane missed");
        return;
    }
    const Engine::SlicerMesh& piece = upperPiece ? result->upper : result->lower;
    size_t corners = 0;
    for (auto _ : state) {
        Engine::ConvexHull hull = slicer.ComputeHull(piece, 64);
        corners = hull.vertices.size();
        benchmark::DoNotOptimize(hull);
    }
    state.counters["piece_vertices"] = double(piece.positions.size());
    state.counters["hull_corners"] = double(corners);
}

#if SLICER_BENCH_CGAL
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalMesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

// One vertex per position: CGAL wants the welded, manifold surface
CgalMesh ToCgal(const Engine::SlicerMesh& mesh) {
    CgalMesh out;
    std::map<std::tuple<float, float, float>, CgalMesh::Vertex_index> welded;
    std::vector<CgalMesh::Vertex_index> vertexOf(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        auto [it, added] = welded.emplace(std::make_tuple(p.x, p.y, p.z), CgalMesh::Vertex_index());
        if (added) it->second = out.add_vertex(Kernel::Point_3(p.x, p.y, p.z));
        vertexOf[i] = it->second;
    }
    for (const auto& indices : mesh.subMeshes)
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
            out.add_face(vertexOf[indices[t]], vertexOf[indices[t + 1]], vertexOf[indices[t + 2]]);
    return out;
}

void BM_CgalClip(benchmark::State& state, const BenchMesh* mesh, const BenchPlane* plane) {
    const CgalMesh source = ToCgal(mesh->mesh);
    const glm::vec3 n = plane->normal;
    const double d = -double(glm::dot(n, plane->point));
    // clip keeps the side opposite the plane's normal: the lower piece, then the upper one
    const Kernel::Plane_3 lowerSide(n.x, n.y, n.z, d), upperSide(-n.x, -n.y, -n.z, -d);
    const double triangles = double(mesh->mesh.TriangleCount());
    double seconds = 0.0, volume = 0.0;
    size_t pieceTriangles = 0;
    for (auto _ : state) {
        CgalMesh lower = source, upper = source;
        const auto start = Clock::now();
        PMP::clip(lower, lowerSide, CGAL::parameters::clip_volume(true));
        PMP::clip(upper, upperSide, CGAL::parameters::clip_volume(true));
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
        pieceTriangles = lower.number_of_faces() + upper.number_of_faces();
        if (volume == 0.0) volume = CGAL::to_double(PMP::volume(lower)) + CGAL::to_double(PMP::volume(upper));
    }
    Record("cgal/" + mesh->name + "/" + plane->name, seconds, state);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(triangles));
    state.counters["tri_per_us"] = benchmark::Counter(triangles * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["triangles"] = triangles;
    state.counters["piece_triangles"] = double(pieceTriangles);
    state.counters["pieces_volume"] = volume;
}
#endif

void RegisterAll() {
    for (const BenchMesh& mesh : Meshes()) {
        for (const BenchPlane& plane : Planes()) {
            const std::string suffix = mesh.name + "/" + plane.name;
            benchmark::RegisterBenchmark(("BM_Slice/" + suffix).c_str(), BM_Slice, &mesh, &plane)
                ->Unit(benchmark::kMicrosecond);
#if SLICER_BENCH_CGAL
            benchmark::RegisterBenchmark(("BM_CgalClip/" + suffix).c_str(), BM_CgalClip, &mesh, &plane)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(0.2);
#endif
        }
    }
    for (const BenchMesh& mesh : Meshes()) {
        if (mesh.name.find("10k") == std::string::npos) continue;
        for (const BenchPlane& plane : Planes())
            benchmark::RegisterBenchmark(("BM_SliceAndHulls/" + mesh.name + "/" + plane.name).c_str(), BM_SliceAndHulls,
                                         &mesh, &plane)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Hull/" + mesh.name + "/tilted/upper").c_str(), BM_Hull, &mesh, &Planes()[1],
                                     true)
            ->Unit(benchmark::kMicrosecond);
    }
}

void PrintComparison() {
    if (g_seconds.empty()) return;
    std::printf("\nCut into two capped pieces (microseconds per cut)\n");
    std::printf("  %-12s %-7s %10s %12s %10s %12s\n", "mesh", "plane", "slicer", "CGAL clip", "CGAL/ours", "tri/us");
    for (const BenchMesh& mesh : Meshes()) {
        for (const BenchPlane& plane : Planes()) {
            const std::string key = mesh.name + "/" + plane.name;
            auto ours = g_seconds.find("slicer/" + key);
            if (ours == g_seconds.end()) continue;
            auto peer = g_seconds.find("cgal/" + key);
            const double us = ours->second * 1e6;
            const double rate = double(mesh.mesh.TriangleCount()) / us;
            if (peer != g_seconds.end())
                std::printf("  %-12s %-7s %10.1f %12.1f %9.0fx %12.1f\n", mesh.name.c_str(), plane.name.c_str(), us,
                            peer->second * 1e6, peer->second / ours->second, rate);
            else
                std::printf("  %-12s %-7s %10.1f %12s %10s %12.1f\n", mesh.name.c_str(), plane.name.c_str(), us, "-",
                            "-", rate);
        }
    }
    for (const auto& [name, seconds] : g_seconds)
        if (name.rfind("cut_and_hulls/", 0) == 0)
            std::printf("  %-40s %8.1f us (budget 1000)\n", name.c_str(), seconds * 1e6);
#if !SLICER_BENCH_CGAL
    std::printf("  (built without CGAL: no peer figures)\n");
#endif
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintComparison();
    return 0;
}
