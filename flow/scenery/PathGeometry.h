#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace Engine {
class Spline;
struct CurveSample;
}  // namespace Engine

namespace Game::Scenery {

// Where a point of the ground stands relative to a path seen from above
struct PathProximity {
    float distance = 0.0f;      // metres, measured in the horizontal plane
    float pathDistance = 0.0f;  // metres along the path to the nearest point
    float pathHeight = 0.0f;    // world height of the path there
};

// A path measured once into short straight pieces, for questions that every ground point
// or prop asks: which point of the path is nearest, and how far away is it
class PathPolyline {
public:
    PathPolyline() = default;
    // `spacing` in metres, at least 0.05; a path without curves gives an empty polyline
    PathPolyline(const Engine::Spline& path, float spacing);

    bool Empty() const { return m_points.size() < 2; }
    float Length() const { return m_length; }
    const std::vector<glm::vec3>& Points() const { return m_points; }
    // The nearest point seen from above; all zero for an empty polyline
    PathProximity Nearest(const glm::vec2& xz) const;
    // Corners of the box round the path seen from above, as (x, z)
    glm::vec2 Min() const { return m_min; }
    glm::vec2 Max() const { return m_max; }

private:
    // Runs of consecutive pieces with the box round them seen from above, so a question
    // skips the runs that cannot hold a nearer point
    struct Chunk {
        glm::vec2 min, max;
        size_t first, last;  // pieces first..last - 1
    };
    void NearestIn(const Chunk& chunk, const glm::vec2& xz, float& bestSq, PathProximity& best) const;

    std::vector<glm::vec3> m_points;
    std::vector<Chunk> m_chunks;
    std::vector<float> m_distances;
    float m_length = 0.0f;
    glm::vec2 m_min{0.0f};
    glm::vec2 m_max{0.0f};
};

// The directions of a path sample the scenery is laid out in: along the path, to its right
// and up, turned by the sample's roll
struct PathFrame {
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};
PathFrame FrameOf(const Engine::CurveSample& sample);
// The same frame kept upright: right stays horizontal and up is world up
PathFrame LevelFrameOf(const Engine::CurveSample& sample);

// Smooth value noise in about -1..1, the same for a seed everywhere
float ValueNoise(glm::vec2 p, uint32_t seed);
// A few octaves of value noise, in about -1..1
float FractalNoise(glm::vec2 p, uint32_t seed, int octaves = 3);

}  // namespace Game::Scenery
