#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class TrailRenderer;
}  // namespace Engine

namespace Helpers {

// Keeps a trail the same length on screen in slow motion: its points age in game time, so
// their lifetime shrinks with the time scale
class TrailRendererIgnoreTimeScale : public Engine::Behaviour {
public:
    // The trail's lifetime found at creation, in seconds
    float OriginalTime() const { return _originalTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    // The trail on the same object
    Engine::Handle<Engine::TrailRenderer> _trailRenderer;
    float _originalTime = 0.0f;
};

}  // namespace Helpers
