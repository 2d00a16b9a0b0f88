/*
 * Measures what the player's camera shows and sums it up per level as text. SampleFrame takes one
 * ViewSample through SampleView, which compares the camera with the level's path and the
 * renderers, and adds it to the tally of the current level. Report formats those tallies and a
 * total merged from them on the spot. Sampling only reads the scene, and the angles are taken
 * against the path's heading, so a curve in the road does not count as a turn of the view.
 */
#include "flow/cameras/ViewReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/spline/Spline.h"
#include "flow/cameras/EgoCamera.h"
#include "flow/levels/LevelManager.h"

namespace Game::Components {

namespace {

constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
constexpr float kRoadStep = 1.0f;
constexpr float kMeasureCloselyWithin = 1.5f;

// Zero inside the box. Outside, only the axes on which the point lies beyond the extents count: 3
// m from the centre along x with an extent of 1 gives 2 m.
float DistanceToBox(const glm::vec3& point, const Engine::Bounds& box) {
    glm::vec3 outside = glm::max(glm::abs(point - box.center) - box.extents, glm::vec3(0.0f));
    return glm::length(outside);
}

// What the renderer draws, as near as it comes to `point`; particles within the lens guard
// are not drawn at all
float DistanceToDrawn(const glm::vec3& point, const Engine::Renderer& renderer, float lensGuard) {
    auto* particles = dynamic_cast<const Engine::ParticleSystem*>(&renderer);
    if (!particles || lensGuard <= 0.0f) return renderer.DistanceTo(point);
    // Local particles store positions relative to their system and must be brought into world
    // space before they are compared with the point.
    const bool local = particles->SimulationSpace() == Engine::ParticleSpace::Local;
    const Engine::Transform* t = particles->GetTransform();
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::ParticleSystem::Particle& p : particles->Particles()) {
        glm::vec3 at = local ? t->TransformPoint(p.position) : p.position;
        // A particle counts as a ball half its size in radius, so one of size 0.4 centred 1 m away
        // is 0.8 m off. If all lie within the guard the result stays infinite and cannot become
        // the closest.
        float distance = std::max(glm::distance(point, at) - p.size * 0.5f, 0.0f);
        if (distance > lensGuard) best = std::min(best, distance);
    }
    return best;
}

bool InView(const Engine::Camera& camera, const glm::vec3& point) {
    glm::vec3 viewport = camera.WorldToViewportPoint(point);
    // The depth test comes with the screen test because a point behind the camera can still
    // project to coordinates between 0 and 1.
    return viewport.z > camera.NearClipPlane() && viewport.z < camera.FarClipPlane() && viewport.x >= 0.0f &&
           viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

// Drops the height and normalises; a vector pointing almost straight up or down has no heading
// left and falls back to world forward.
glm::vec3 Flat(const glm::vec3& v) {
    glm::vec3 flat(v.x, 0.0f, v.z);
    float length = glm::length(flat);
    return length > 1e-5f ? flat / length : kWorldForward;
}

// Fills only the closest-renderer fields and the guarded flag of the sample. Renderers on layers
// outside the culling mask or carried by the camera are skipped first, so they cannot set the flag
// either.
void ClosestRenderer(const Engine::Camera& camera, ViewSample& sample) {
    const Engine::Transform* eye = camera.GetTransform();
    const glm::vec3 position = eye->Position();
    for (Engine::Renderer* renderer : Engine::RenderWorld::Renderers()) {
        Engine::GameObject* go = renderer->GetGameObject();
        if (!(camera.CullingMask() & (1u << go->Layer()))) continue;
        if (go->GetTransform()->IsChildOf(eye)) continue;
        // A renderer held back by the lens guard is not in the picture, so it marks the frame as
        // guarded but must not count as the closest.
        if (camera.KeepsOutOfLens(*renderer)) {
            sample.guarded = true;
            continue;
        }
        Engine::Bounds box = renderer->WorldBounds();
        glm::vec3 size = box.Size();
        float across = std::max({size.x, size.y, size.z});
        // Boxes wider than the guard's widest are the ground, the road and the walls, which
        // the camera runs over and beside by design; an empty box draws nothing (a particle
        // effect between bursts, a trail at rest)
        if (across > Engine::Camera::kLensGuardWidest || across <= 0.0f) continue;
        float distance = DistanceToBox(position, box);
        // Only what comes near is worth measuring closely
        if (distance < kMeasureCloselyWithin && distance < sample.closestRenderer)
            distance = DistanceToDrawn(position, *renderer, camera.LensGuard());
        if (distance < sample.closestRenderer) {
            sample.closestRenderer = distance;
            sample.closestName = go->Name();
        }
    }
}

std::string Metres(float metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m", double(metres));
    return text;
}

std::string Bound(float degrees) { return std::to_string(int(degrees)); }

std::string FormatTally(const ViewReport::Tally& t) {
    // With nothing to count the share reads 100%, so a level without run frames does not look like
    // one that lost sight of the road.
    auto share = [](int part, int whole) { return whole > 0 ? 100.0 * part / whole : 100.0; };
    char line[512];
    // An infinite closest distance, meaning no renderer qualified, is printed as -1.
    std::snprintf(
        line, sizeof line,
        "%-20s frames %6d  road %6.2f%% (run %6.2f%%)  pitch %6.1f..%5.1f  yaw %6.1f..%5.1f  out of bounds %d  "
        "roll %5.1f  closest %5.2f m (%s), guarded %d\n",
        t.level.c_str(), t.frames, share(t.framesWithRoad, t.frames), share(t.runFramesWithRoad, t.runFrames),
        double(t.minPitch), double(t.maxPitch), double(t.minYaw), double(t.maxYaw), t.framesOutOfBounds,
        double(t.maxRoll), std::isinf(t.closestRenderer) ? -1.0 : double(t.closestRenderer),
        t.closestName.empty() ? "-" : t.closestName.c_str(), t.framesGuarded);
    return line;
}

}  // namespace

bool IsRoadAheadInView(const Engine::Camera& camera, const Engine::Spline& path) {
    float along = 0.0f;
    path.Project(camera.GetTransform()->Position(), along);
    const float length = path.Length();
    const Engine::CurveSample end = path.GetSampleAtDistance(length);
    // Tests 29 points, from 2 m to 30 m ahead in steps of 1 m, and stops at the first one on
    // screen.
    for (float ahead = kRoadAheadFrom; ahead <= kRoadAheadTo; ahead += kRoadStep) {
        float at = along + ahead;
        // On a path 100 m long with the camera at 90, the point 15 m ahead lies at 105, which is
        // the end plus 5 m along the end tangent.
        glm::vec3 point =
            at <= length ? path.GetSampleAtDistance(at).location : end.location + end.tangent * (at - length);
        if (InView(camera, point)) return true;
    }
    return false;
}

// Without a path, or with one of no length, the heading stays world forward and roadInView stays
// false; the angles and the closest renderer are still measured.
ViewSample SampleView(const Engine::Camera& camera, const Engine::Spline* path) {
    ViewSample sample;
    const Engine::Transform* eye = camera.GetTransform();
    glm::vec3 heading = kWorldForward;
    if (path && path->Length() > 0.0f) {
        float along = 0.0f;
        heading = Flat(path->Project(eye->Position(), along).tangent);
        sample.roadInView = IsRoadAheadInView(camera, *path);
    }
    const glm::vec3 forward = eye->Rotation() * kWorldForward;
    const glm::vec3 right = eye->Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // Rounding can push a unit vector's y slightly past 1, where asin gives NaN, hence the clamp
    // here and for the roll.
    sample.pitch = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    glm::vec3 flat = Flat(forward);
    // The engine's views look along +Z with +X to their right, so turning right is towards +X
    sample.yaw = glm::degrees(std::atan2(glm::cross(heading, flat).y, glm::dot(flat, heading)));
    // The camera's right axis gains height as the right edge rises: a y of 0.5 is a roll of 30
    // degrees.
    sample.roll = glm::degrees(std::asin(std::clamp(right.y, -1.0f, 1.0f)));
    ClosestRenderer(camera, sample);
    return sample;
}

bool ViewSample::WithinBounds() const {
    return pitch >= kViewPitchMin && pitch <= kViewPitchMax && std::abs(yaw) <= kViewYawMax;
}

void ViewReport::Tally::Add(const ViewSample& sample, bool inRun) {
    // The first sample sets both ends of each range. Starting from the default 0, a level seen
    // only at pitches from -12 to -8 would report a maximum of 0.
    if (frames == 0) {
        minPitch = maxPitch = sample.pitch;
        minYaw = maxYaw = sample.yaw;
    }
    ++frames;
    framesWithRoad += sample.roadInView ? 1 : 0;
    framesOutOfBounds += sample.WithinBounds() ? 0 : 1;
    framesGuarded += sample.guarded ? 1 : 0;
    if (inRun) {
        ++runFrames;
        runFramesWithRoad += sample.roadInView ? 1 : 0;
    }
    minPitch = std::min(minPitch, sample.pitch);
    maxPitch = std::max(maxPitch, sample.pitch);
    minYaw = std::min(minYaw, sample.yaw);
    maxYaw = std::max(maxYaw, sample.yaw);
    // Roll is kept as a magnitude, so its starting value of 0 needs no such seeding.
    maxRoll = std::max(maxRoll, std::abs(sample.roll));
    if (sample.closestRenderer < closestRenderer) {
        closestRenderer = sample.closestRenderer;
        closestName = sample.closestName;
    }
}

void ViewReport::Tally::Merge(const Tally& other) {
    // An empty tally still holds zeros for its angles, which would widen the ranges here if
    // merged.
    if (other.frames == 0) return;
    if (frames == 0) {
        minPitch = other.minPitch, maxPitch = other.maxPitch;
        minYaw = other.minYaw, maxYaw = other.maxYaw;
    }
    frames += other.frames;
    framesWithRoad += other.framesWithRoad;
    framesOutOfBounds += other.framesOutOfBounds;
    framesGuarded += other.framesGuarded;
    runFrames += other.runFrames;
    runFramesWithRoad += other.runFramesWithRoad;
    minPitch = std::min(minPitch, other.minPitch);
    maxPitch = std::max(maxPitch, other.maxPitch);
    minYaw = std::min(minYaw, other.minYaw);
    maxYaw = std::max(maxYaw, other.maxYaw);
    maxRoll = std::max(maxRoll, other.maxRoll);
    if (other.closestRenderer < closestRenderer) {
        closestRenderer = other.closestRenderer;
        closestName = other.closestName;
    }
}

void ViewReport::SampleFrame() {
    Engine::Camera* camera = Engine::Camera::Main();
    Levels::LevelManager* level = Levels::LevelManager::Instance();
    // The EgoCamera component is what marks the main camera as the player's; frames from other
    // cameras are not counted.
    if (!camera || !level || !camera->GetComponent<EgoCamera>()) return;
    const std::string& name = level->GetGameObject()->Name();
    auto found = std::find_if(m_levels.begin(), m_levels.end(), [&](const Tally& t) { return t.level == name; });
    if (found == m_levels.end()) {
        m_levels.push_back({});
        m_levels.back().level = name;
        // push_back may move the vector's storage, so the iterator is taken afresh.
        found = m_levels.end() - 1;
    }
    found->Add(SampleView(*camera, level->Spline()), level->IsGameplay());
    // Only the values of the latest sampled frame are kept, for the report's heading.
    m_nearPlane = camera->NearClipPlane();
    m_lensGuard = camera->LensGuard();
}

ViewReport::Tally ViewReport::Total() const {
    Tally total;
    total.level = "all levels";
    // Counts are added, not percentages, so longer levels weigh more: 50 of 100 frames and 300 of
    // 300 make 350 of 400, or 87.5%.
    for (const Tally& t : m_levels) total.Merge(t);
    return total;
}

std::string ViewReport::Report() const {
    std::string text = "View of the player's camera (road: " + std::to_string(int(kRoadAheadFrom)) + " to " +
                       std::to_string(int(kRoadAheadTo)) +
                       " m of path ahead on screen; angles in degrees against the path, bounds pitch " +
                       Bound(kViewPitchMin) + ".." + Bound(kViewPitchMax) + ", yaw " + Bound(-kViewYawMax) + ".." +
                       Bound(kViewYawMax) +
                       "; closest: the nearest anything drawn came, the camera's own sword and the large "
                       "scenery left out; near plane " +
                       Metres(m_nearPlane) + ", lens guard " + Metres(m_lensGuard) +
                       "; guarded: frames in which the guard kept a mesh out)\n";
    for (const Tally& t : m_levels) text += FormatTally(t);
    text += FormatTally(Total());
    return text;
}

}  // namespace Game::Components
