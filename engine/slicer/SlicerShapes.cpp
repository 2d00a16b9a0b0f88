#include "engine/slicer/SlicerShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::SlicerShapes {
namespace {

constexpr float kPi = 3.14159265358979f;

// A ring of the profile: radius, height, and the profile's outward normal (radial, up)
struct ProfileRing {
    float radius;
    float y;
    glm::vec2 normal;
};

// Rings around Y from the bottom pole to the top pole. Each ring repeats its first vertex at
// the seam with u = 1; each pole has one vertex per segment, at the middle of its u range
SlicerMesh Lathe(const std::vector<ProfileRing>& profile, int segments) {
    SlicerMesh mesh;
    const int rings = int(profile.size());
    auto around = [&](int s, const ProfileRing& ring) {
        // The seam's copy uses the angle of segment 0 exactly, so both copies are one point
        const float angle = 2.0f * kPi * float(s % segments) / float(segments);
        const float sin = std::sin(angle), cos = std::cos(angle);
        return std::pair{glm::vec3(ring.radius * sin, ring.y, ring.radius * cos),
                         glm::vec3(ring.normal.x * sin, ring.normal.y, ring.normal.x * cos)};
    };
    std::vector<uint32_t> ringStart(static_cast<size_t>(rings));
    for (int r = 0; r < rings; ++r) {
        ringStart[size_t(r)] = uint32_t(mesh.positions.size());
        const bool pole = r == 0 || r == rings - 1;
        const int count = pole ? segments : segments + 1;
        const float v = float(r) / float(rings - 1);
        for (int s = 0; s < count; ++s) {
            const ProfileRing& ring = profile[size_t(r)];
            if (pole) {
                mesh.positions.emplace_back(0.0f, ring.y, 0.0f);
                mesh.normals.emplace_back(0.0f, ring.normal.y, 0.0f);
                mesh.uvs.emplace_back((float(s) + 0.5f) / float(segments), v);
                continue;
            }
            auto [position, normal] = around(s, ring);
            mesh.positions.push_back(position);
            mesh.normals.push_back(glm::normalize(normal));
            mesh.uvs.emplace_back(float(s) / float(segments), v);
        }
    }
    std::vector<uint32_t>& indices = mesh.subMeshes.emplace_back();
    for (int r = 0; r + 1 < rings; ++r) {
        const uint32_t lo = ringStart[size_t(r)], hi = ringStart[size_t(r + 1)];
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            if (r == 0) {
                indices.insert(indices.end(), {lo + s, hi + s + 1, hi + s});
            } else if (r + 2 == rings) {
                indices.insert(indices.end(), {lo + s, lo + s + 1, hi + s});
            } else {
                indices.insert(indices.end(), {lo + s, lo + s + 1, hi + s + 1});
                indices.insert(indices.end(), {lo + s, hi + s + 1, hi + s});
            }
        }
    }
    return mesh;
}

}  // namespace

SlicerMesh UvSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfileRing> profile;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * float(r) / float(rings);
        const float sin = r == 0 || r == rings ? 0.0f : std::sin(polar);
        profile.push_back({radius * sin, -radius * std::cos(polar), {sin, -std::cos(polar)}});
    }
    return Lathe(profile, segments);
}

SlicerMesh Capsule(float radius, float height, int segments, int capRings, int bodyRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    bodyRings = std::max(bodyRings, 1);
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfileRing> profile;
    // Bottom end from its pole up to its rim, the straight part, then the top end
    for (int r = 0; r <= capRings; ++r) {
        const float polar = 0.5f * kPi * float(r) / float(capRings);
        const float sin = r == 0 ? 0.0f : std::sin(polar);
        profile.push_back({radius * sin, -half - radius * std::cos(polar), {sin, -std::cos(polar)}});
    }
    for (int r = 1; r < bodyRings; ++r)
        profile.push_back({radius, -half + 2.0f * half * float(r) / float(bodyRings), {1.0f, 0.0f}});
    for (int r = capRings; r >= 0; --r) {
        const float polar = 0.5f * kPi * float(r) / float(capRings);
        const float sin = r == 0 ? 0.0f : std::sin(polar);
        profile.push_back({radius * sin, half + radius * std::cos(polar), {sin, std::cos(polar)}});
    }
    return Lathe(profile, segments);
}

SlicerMesh Box(const glm::vec3& size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    SlicerMesh mesh;
    std::vector<uint32_t>& indices = mesh.subMeshes.emplace_back();
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Face axes with u x v = n, so the grid's squares turn counter-clockwise outside
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const uint32_t base = uint32_t(mesh.positions.size());
        const int side = subdivisions + 1;
        for (int j = 0; j < side; ++j) {
            for (int i = 0; i < side; ++i) {
                const float a = float(i) / float(subdivisions), b = float(j) / float(subdivisions);
                mesh.positions.push_back(n * half + u * half * (2.0f * a - 1.0f) + v * half * (2.0f * b - 1.0f));
                mesh.normals.push_back(n);
                mesh.uvs.emplace_back(a, b);
            }
        }
        for (int j = 0; j < subdivisions; ++j) {
            for (int i = 0; i < subdivisions; ++i) {
                const uint32_t p = base + uint32_t(j * side + i);
                const uint32_t q = p + 1, r = p + uint32_t(side) + 1, s = p + uint32_t(side);
                indices.insert(indices.end(), {p, q, r, p, r, s});
            }
        }
    }
    return mesh;
}

}  // namespace Engine::SlicerShapes
