// Cuts an OBJ mesh in two along a plane, the way the game cuts what the sword meets.
//   meshslice IN.obj --plane px py pz nx ny nz [--upper A.obj] [--lower B.obj]
//             [--cross-section NAME] [--hull N]
// The upper piece lies on the side the normal points to. Prints each piece's triangle count,
// whether it is closed (every edge shared by exactly two triangles after welding) and its
// volume. Exit status: 0 cut, 1 bad arguments, 2 unreadable or unwritable file, 3 the plane
// misses the mesh.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/slicer/Slicer.h"
#include "tools/meshslice/ObjFile.h"

namespace {

constexpr int kBadArguments = 1;
constexpr int kBadFile = 2;
constexpr int kMissed = 3;

int Usage() {
    std::fprintf(stderr,
                 "Usage: meshslice IN.obj --plane px py pz nx ny nz [--upper A.obj] [--lower B.obj]\n"
                 "                 [--cross-section NAME] [--hull N]\n"
                 "Cuts IN.obj by the plane through (px, py, pz) with normal (nx, ny, nz). The upper piece is on\n"
                 "the side the normal points to; both get the cut face in the material NAME (cross_section).\n"
                 "--hull N also prints each piece's convex hull with at most N corners.\n");
    return kBadArguments;
}

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "meshslice: %s\n", message.c_str());
    return code;
}

bool ParseNumber(const char* text, float& value) {
    char* end = nullptr;
    value = std::strtof(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

struct Options {
    std::string input;
    std::string upper;
    std::string lower;
    std::string crossSection = "cross_section";
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    bool hasPlane = false;
    int hull = 0;
};

// 0 when the arguments are fine, else the exit status (the problem already printed)
int ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            Usage();
            return kBadArguments;
        }
        if (arg == "--plane") {
            if (i + 6 >= argc) return Fail(kBadArguments, "--plane needs six numbers: px py pz nx ny nz");
            float v[6];
            for (int k = 0; k < 6; ++k) {
                if (!ParseNumber(argv[i + 1 + k], v[k]))
                    return Fail(kBadArguments, std::string("--plane: '") + argv[i + 1 + k] + "' is not a number");
            }
            options.point = {v[0], v[1], v[2]};
            options.normal = {v[3], v[4], v[5]};
            options.hasPlane = true;
            i += 6;
        } else if (arg == "--upper" || arg == "--lower" || arg == "--cross-section" || arg == "--hull") {
            const char* text = value();
            if (!text) return Fail(kBadArguments, arg + " needs a value");
            if (arg == "--upper") options.upper = text;
            else if (arg == "--lower") options.lower = text;
            else if (arg == "--cross-section") options.crossSection = text;
            else {
                char* end = nullptr;
                long n = std::strtol(text, &end, 10);
                if (end == text || *end != '\0' || n < 4 || n > 4096)
                    return Fail(kBadArguments,
                                std::string("--hull: '") + text + "' is not a corner count from 4 to 4096");
                options.hull = int(n);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return Fail(kBadArguments, "unknown option " + arg);
        } else if (options.input.empty()) {
            options.input = arg;
        } else {
            return Fail(kBadArguments, "more than one input file: " + options.input + " and " + arg);
        }
    }
    if (options.input.empty()) return Usage();
    if (!options.hasPlane) return Fail(kBadArguments, "no --plane given");
    if (glm::length(options.normal) == 0.0f || !std::isfinite(glm::length(options.normal)))
        return Fail(kBadArguments, "the plane's normal is zero");
    return 0;
}

void Describe(const char* what, const std::string& file, const Engine::SlicerMesh& mesh) {
    Engine::MeshEdgeReport edges = Engine::CheckMeshEdges(mesh);
    std::string state = edges.Closed() ? "closed"
                                       : "open (" + std::to_string(edges.boundaryEdges) + " open, " +
                                             std::to_string(edges.overusedEdges) + " overused edges)";
    std::printf("%-6s %s: %zu triangles, %zu vertices, %s, volume %.6g\n", what, file.empty() ? "-" : file.c_str(),
                mesh.TriangleCount(), mesh.VertexCount(), state.c_str(), Engine::MeshVolume(mesh));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int status = ParseArguments(argc, argv, options); status != 0) return status;

    MeshSlice::ObjMesh input;
    std::string error;
    if (!MeshSlice::ReadObj(options.input, input, error)) return Fail(kBadFile, error);
    for (const std::string& warning : input.warnings)
        std::fprintf(stderr, "meshslice: %s: %s\n", options.input.c_str(), warning.c_str());
    if (input.mesh.TriangleCount() == 0) return Fail(kBadFile, options.input + " has no faces");
    Describe("input", options.input, input.mesh);

    // A piece cut again puts its new cut face with the old ones
    std::vector<std::string> materials = input.materials;
    size_t crossSection = 0;
    while (crossSection < materials.size() && materials[crossSection] != options.crossSection) ++crossSection;
    if (crossSection == materials.size()) materials.push_back(options.crossSection);

    Engine::Slicer slicer;
    auto result = slicer.Slice(input.mesh, options.point, options.normal, int(crossSection));
    if (!result) return Fail(kMissed, "the plane does not cut the mesh; nothing written");

    char plane[160];
    std::snprintf(plane, sizeof plane, "the plane through (%g, %g, %g) with normal (%g, %g, %g)", options.point.x,
                  options.point.y, options.point.z, options.normal.x, options.normal.y, options.normal.z);
    struct Piece {
        const char* name;
        const std::string& file;
        const Engine::SlicerMesh& mesh;
    };
    for (const Piece& piece :
         {Piece{"upper", options.upper, result->upper}, Piece{"lower", options.lower, result->lower}}) {
        Describe(piece.name, piece.file, piece.mesh);
        if (options.hull > 0) {
            Engine::ConvexHull hull = slicer.ComputeHull(piece.mesh, options.hull);
            std::printf("       hull: %zu corners, %zu triangles\n", hull.vertices.size(), hull.triangles.size() / 3);
        }
        if (piece.file.empty()) continue;
        const std::string comment = std::string(piece.name) + " piece of " + options.input + ", cut by " + plane;
        if (!MeshSlice::WriteObj(piece.file, piece.mesh, materials, comment, error)) return Fail(kBadFile, error);
    }
    std::printf("cut: %d loop%s filled, %d open chain%s left open\n", result->capLoops,
                result->capLoops == 1 ? "" : "s", result->openChains, result->openChains == 1 ? "" : "s");
    return 0;
}
