#pragma once

#include "core/timescale/ITrailLifetime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Helpers {

// Keeps a trail the same length on screen in slow motion: its points age in game time, so
// their lifetime shrinks with the time scale
class TrailRendererIgnoreTimeScale : public Engine::Behaviour {
public:
    // The trail's lifetime found at creation
    float OriginalTime() const { return _originalTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    ITrailLifetime* Trail() const;

    // The component that is the trail; a handle, so a trail removed on its own reads as none
    Engine::Handle<Engine::Component> _trailRenderer;
    float _originalTime = 0.0f;
};

}  // namespace Helpers
