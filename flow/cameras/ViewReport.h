#pragma once

#include <limits>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Spline;
}  // namespace Engine

namespace Game::Components {

// How the player's view stands in one frame
struct ViewSample {
    // Some of the path between kRoadAheadFrom and kRoadAheadTo metres ahead is on screen
    bool roadInView = false;
    // Degrees: above the horizon positive; right of the path's heading positive; the right
    // edge of the view raised positive
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    // Metres from the camera to the nearest box of a renderer the camera draws, those
    // carried by the camera itself (the player's sword) and the level's large scenery (the
    // ground, the road) left out
    float closestRenderer = std::numeric_limits<float>::infinity();
    std::string closestName;
    // The camera's lens guard kept a mesh out of this frame (see Engine::Camera::LensGuard)
    bool guarded = false;

    bool WithinBounds() const;
};

// The stretch of road ahead that counts as the road being in view
inline constexpr float kRoadAheadFrom = 2.0f;
inline constexpr float kRoadAheadTo = 30.0f;
// The bounds the camera is held to, in degrees against the path: the look framed by the
// camera's configuration, with room for the turn from the level's first view into it
inline constexpr float kViewPitchMin = -25.0f;
inline constexpr float kViewPitchMax = 5.0f;
inline constexpr float kViewYawMax = 15.0f;

// Whether a point of `path` between kRoadAheadFrom and kRoadAheadTo metres past the point
// nearest the camera lands inside the camera's view; past its end the path runs on straight,
// as the ground beyond the finish does
bool IsRoadAheadInView(const Engine::Camera& camera, const Engine::Spline& path);
// The angles of the camera against the path's heading beside it (world forward without a
// path), the road and the nearest renderer
ViewSample SampleView(const Engine::Camera& camera, const Engine::Spline* path);

// Frame by frame, level by level: how much of the time the road was in view, the extremes
// of the camera's angles and the closest any renderer came. Samples only frames drawn by the
// player's camera, so the boot's view and the time between levels stay out of it
class ViewReport {
public:
    // Reads the main camera and the current level
    void SampleFrame();
    // One line per level in the order they were first seen (retries add to theirs), then
    // the whole run
    std::string Report() const;

    struct Tally {
        std::string level;
        int frames = 0;
        int framesWithRoad = 0;
        int runFrames = 0;  // in the level's user-input state
        int runFramesWithRoad = 0;
        int framesOutOfBounds = 0;  // pitch or yaw outside the bounds above
        int framesGuarded = 0;
        float minPitch = 0.0f, maxPitch = 0.0f;
        float minYaw = 0.0f, maxYaw = 0.0f;
        float maxRoll = 0.0f;  // largest either way
        float closestRenderer = std::numeric_limits<float>::infinity();
        std::string closestName;

        void Add(const ViewSample& sample, bool inRun);
        void Merge(const Tally& other);
    };
    const std::vector<Tally>& Levels() const { return m_levels; }
    Tally Total() const;

private:
    std::vector<Tally> m_levels;
    float m_nearPlane = 0.0f;
    float m_lensGuard = 0.0f;
};

}  // namespace Game::Components
