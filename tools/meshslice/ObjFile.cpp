#include "tools/meshslice/ObjFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace MeshSlice {
namespace {

// A whole token as a finite number
bool ParseFloat(const std::string& token, float& value) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtof(token.c_str(), &end);
    return end == token.c_str() + token.size() && errno != ERANGE && std::isfinite(value);
}

bool ParseIndex(const std::string& token, long& value) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(token.c_str(), &end, 10);
    return end == token.c_str() + token.size() && errno != ERANGE;
}

struct Corner {
    long position = 0;  // 1-based once resolved; 0 for none
    long uv = 0;
    long normal = 0;
};

struct Face {
    int line = 0;
    size_t subMesh = 0;
    std::vector<Corner> corners;
};

// "v", "v/vt", "v//vn" or "v/vt/vn"; negative indices count back from the latest element
bool ParseCorner(const std::string& token, size_t positions, size_t uvs, size_t normals, Corner& corner,
                 std::string& error) {
    std::string parts[3];
    int part = 0;
    for (char c : token) {
        if (c == '/') {
            if (++part > 2) break;
            continue;
        }
        parts[part] += c;
    }
    if (part > 2 || parts[0].empty()) {
        error = "bad face corner '" + token + "'";
        return false;
    }
    const size_t counts[3] = {positions, uvs, normals};
    long* fields[3] = {&corner.position, &corner.uv, &corner.normal};
    for (int k = 0; k < 3; ++k) {
        if (parts[k].empty()) continue;
        long index = 0;
        if (!ParseIndex(parts[k], index) || index == 0) {
            error = "bad face corner '" + token + "'";
            return false;
        }
        if (index < 0) {
            index += long(counts[k]) + 1;
            if (index <= 0) {
                error = "face corner '" + token + "' counts back past the first element";
                return false;
            }
        }
        *fields[k] = index;
    }
    return true;
}

// Numbers after the keyword: between `least` and `most` of them
bool ParseNumbers(std::istringstream& in, size_t least, size_t most, std::vector<float>& values, std::string& error) {
    values.clear();
    std::string token;
    while (in >> token) {
        float value = 0.0f;
        if (!ParseFloat(token, value)) {
            error = "'" + token + "' is not a number";
            return false;
        }
        values.push_back(value);
    }
    if (values.size() < least || values.size() > most) {
        error = "expected " + std::to_string(least) + (least == most ? "" : " to " + std::to_string(most)) +
                " numbers, found " + std::to_string(values.size());
        return false;
    }
    return true;
}

}  // namespace

bool ReadObj(const std::string& path, ObjMesh& out, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Engine::Color32> colors;
    std::vector<Face> faces;
    std::map<std::string, size_t> materialIndex;
    std::vector<std::string> materials;
    size_t current = 0;
    auto useMaterial = [&](const std::string& name) {
        auto [it, added] = materialIndex.emplace(name, materials.size());
        if (added) materials.push_back(name);
        current = it->second;
    };

    std::string line;
    std::vector<float> values;
    for (int number = 1; std::getline(file, line); ++number) {
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string keyword;
        if (!(in >> keyword)) continue;
        std::string problem;
        auto fail = [&](const std::string& message) {
            error = path + ":" + std::to_string(number) + ": " + message;
            return false;
        };
        if (keyword == "v") {
            // x y z, with an optional w or an optional colour (a common extension)
            if (!ParseNumbers(in, 3, 6, values, problem) || values.size() == 5) {
                return fail(problem.empty() ? "expected 3, 4 or 6 numbers after 'v'" : problem);
            }
            positions.emplace_back(values[0], values[1], values[2]);
            if (values.size() == 6) {
                auto channel = [](float c) {
                    return uint8_t(std::lround(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f));
                };
                colors.resize(positions.size() - 1, Engine::Color32(255, 255, 255, 255));
                colors.emplace_back(channel(values[3]), channel(values[4]), channel(values[5]), 255);
            }
        } else if (keyword == "vt") {
            if (!ParseNumbers(in, 1, 3, values, problem)) return fail(problem);
            uvs.emplace_back(values[0], values.size() > 1 ? values[1] : 0.0f);
        } else if (keyword == "vn") {
            if (!ParseNumbers(in, 3, 3, values, problem)) return fail(problem);
            normals.emplace_back(values[0], values[1], values[2]);
        } else if (keyword == "f") {
            if (materials.empty()) useMaterial("default");
            Face face;
            face.line = number;
            face.subMesh = current;
            std::string token;
            while (in >> token) {
                Corner corner;
                if (!ParseCorner(token, positions.size(), uvs.size(), normals.size(), corner, problem))
                    return fail(problem);
                face.corners.push_back(corner);
            }
            if (face.corners.size() < 3) return fail("a face needs at least 3 corners");
            faces.push_back(std::move(face));
        } else if (keyword == "usemtl") {
            std::string name;
            std::getline(in >> std::ws, name);
            while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
            if (name.empty()) return fail("usemtl without a name");
            useMaterial(name);
        } else if (keyword == "g" || keyword == "o" || keyword == "s" || keyword == "mtllib" || keyword == "vp" ||
                   keyword == "l" || keyword == "p") {
            // Groups, smoothing, material libraries, curves' parameters, lines and points:
            // nothing to cut
        } else {
            return fail("unknown statement '" + keyword + "'");
        }
    }
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    if (!colors.empty()) colors.resize(positions.size(), Engine::Color32(255, 255, 255, 255));

    // Texture coordinates and normals only when every corner has them
    bool withUvs = !faces.empty(), withNormals = !faces.empty();
    for (const Face& face : faces) {
        for (const Corner& c : face.corners) {
            auto absent = [&](long index, size_t count, const char* what) {
                error = path + ":" + std::to_string(face.line) + ": face refers to " + what + " " +
                        std::to_string(index) + ", but the file has " + std::to_string(count);
                return false;
            };
            if (c.position > long(positions.size())) return absent(c.position, positions.size(), "vertex");
            if (c.uv > long(uvs.size())) return absent(c.uv, uvs.size(), "texture coordinate");
            if (c.normal > long(normals.size())) return absent(c.normal, normals.size(), "normal");
            withUvs = withUvs && c.uv > 0;
            withNormals = withNormals && c.normal > 0;
        }
    }
    if (!withUvs && !uvs.empty()) out.warnings.push_back("some face corners have no texture coordinates: all dropped");
    if (!withNormals && !normals.empty()) out.warnings.push_back("some face corners have no normals: all dropped");

    Engine::SlicerMesh& mesh = out.mesh;
    mesh.Clear();
    mesh.subMeshes.resize(materials.size());
    std::map<std::tuple<long, long, long>, uint32_t> vertexOf;
    for (const Face& face : faces) {
        std::vector<uint32_t> corners;
        for (const Corner& c : face.corners) {
            auto key = std::make_tuple(c.position, withUvs ? c.uv : 0, withNormals ? c.normal : 0);
            auto [it, added] = vertexOf.emplace(key, uint32_t(mesh.positions.size()));
            if (added) {
                mesh.positions.push_back(positions[size_t(c.position - 1)]);
                if (withUvs) mesh.uvs.push_back(uvs[size_t(c.uv - 1)]);
                if (withNormals) mesh.normals.push_back(normals[size_t(c.normal - 1)]);
                if (!colors.empty()) mesh.colors.push_back(colors[size_t(c.position - 1)]);
            }
            corners.push_back(it->second);
        }
        std::vector<uint32_t>& indices = mesh.subMeshes[face.subMesh];
        for (size_t k = 1; k + 1 < corners.size(); ++k)
            indices.insert(indices.end(), {corners[0], corners[k], corners[k + 1]});
    }
    out.materials = materials;
    return true;
}

bool WriteObj(const std::string& path, const Engine::SlicerMesh& mesh, const std::vector<std::string>& materials,
              const std::string& comment, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    std::fprintf(file, "# %s\n", comment.c_str());
    const bool colors = !mesh.colors.empty();
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        if (colors) {
            const Engine::Color32& c = mesh.colors[i];
            std::fprintf(file, "v %.9g %.9g %.9g %.6g %.6g %.6g\n", p.x, p.y, p.z, c.r / 255.0, c.g / 255.0,
                         c.b / 255.0);
        } else {
            std::fprintf(file, "v %.9g %.9g %.9g\n", p.x, p.y, p.z);
        }
    }
    for (const glm::vec2& t : mesh.uvs) std::fprintf(file, "vt %.9g %.9g\n", t.x, t.y);
    for (const glm::vec3& n : mesh.normals) std::fprintf(file, "vn %.9g %.9g %.9g\n", n.x, n.y, n.z);
    const bool uvs = !mesh.uvs.empty(), normals = !mesh.normals.empty();
    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        if (mesh.subMeshes[s].empty()) continue;
        const std::string name = s < materials.size() ? materials[s] : "material_" + std::to_string(s);
        std::fprintf(file, "g %s\nusemtl %s\n", name.c_str(), name.c_str());
        const std::vector<uint32_t>& indices = mesh.subMeshes[s];
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            std::fputc('f', file);
            for (int k = 0; k < 3; ++k) {
                const uint32_t i = indices[t + size_t(k)] + 1;
                if (uvs && normals) std::fprintf(file, " %u/%u/%u", i, i, i);
                else if (uvs) std::fprintf(file, " %u/%u", i, i);
                else if (normals) std::fprintf(file, " %u//%u", i, i);
                else std::fprintf(file, " %u", i);
            }
            std::fputc('\n', file);
        }
    }
    const bool written = std::ferror(file) == 0;
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace MeshSlice
