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
// between the normal and the slow-motion value. Outside a run it leaves both alone
class EgoCamera : public Engine::Behaviour {
public:
    // The field of view eases at most this fast, in degrees per second
    static constexpr float kMaxFovSpeed = 1000.0f;

    void Init(std::shared_ptr<const Data::Configs::EgoCameraConfig> egoCameraConfig);

    // The look direction of this frame: towards the closest target, raised, or world forward
    glm::vec3 LookDirection() const;

    static void Describe(Engine::FieldList<EgoCamera>& f);

    // Both on the same object; found there at creation when the template leaves them empty
    Engine::Handle<SmoothLookAt> smoothLookAt;
    Engine::Handle<Engine::Camera> egoCamera;

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<const Data::Configs::EgoCameraConfig> _config;
    float _fovVelocity = 0.0f;
};

}  // namespace Game::Components
