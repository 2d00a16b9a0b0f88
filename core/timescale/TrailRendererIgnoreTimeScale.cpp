#include "core/timescale/TrailRendererIgnoreTimeScale.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Helpers {

void TrailRendererIgnoreTimeScale::Awake() {
    for (const auto& component : GetGameObject()->Components())
        if (auto* trail = dynamic_cast<ITrailLifetime*>(component.get())) {
            _trailRenderer = component.get();
            _originalTime = trail->Time();
            return;
        }
    Engine::Log::Warning("TIMESCALE", "\"" + Name() + "\" has no trail to keep in step with the time scale");
}

void TrailRendererIgnoreTimeScale::Update() {
    if (ITrailLifetime* trail = Trail()) trail->SetTime(_originalTime * Engine::Time::TimeScale());
}

ITrailLifetime* TrailRendererIgnoreTimeScale::Trail() const {
    return dynamic_cast<ITrailLifetime*>(_trailRenderer.Get());
}

}  // namespace Helpers
