#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "core/config/EgoCameraConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Game::Components {

class SmoothLookAt;

// The player's first-person camera during a run: looks at the nearest camera target ahead
// (or straight down the world's forward axis when there is none) and eases its field of view
// between the normal and the slow-motion value. Outside a run it leaves both alone.
//
// The look is framed against the run's heading (the forward of what carries the camera,
// flattened): tilted by the configured framing pitch and held within the pitch and yaw
// bounds, so a target close by (an enemy just cut, the spot where it fell) never turns the
// road out of the picture
class EgoCamera : public Engine::Behaviour {
public:
    // The field of view eases at most this fast, in degrees per second
    static constexpr float kMaxFovSpeed = 1000.0f;

    void Init(std::shared_ptr<const Data::Configs::EgoCameraConfig> egoCameraConfig);

    // The look direction of this frame: towards the closest target, raised, or world forward,
    // framed and bounded
    glm::vec3 LookDirection() const;
    // `direction` tilted and held within the bounds around `heading` (flat, unit length)
    static glm::vec3 FrameDirection(const glm::vec3& direction, const glm::vec3& heading,
                                    const Data::Configs::EgoCameraConfig& config);

    static void Describe(Engine::FieldList<EgoCamera>& f);

    // Both on the same object; found there at creation when the template leaves them empty
    Engine::Handle<SmoothLookAt> smoothLookAt;
    Engine::Handle<Engine::Camera> egoCamera;

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec3 Heading() const;

    std::shared_ptr<const Data::Configs::EgoCameraConfig> _config;
    float _fovVelocity = 0.0f;
};

}  // namespace Game::Components
