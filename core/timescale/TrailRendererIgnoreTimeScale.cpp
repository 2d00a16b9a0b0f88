#include "core/timescale/TrailRendererIgnoreTimeScale.h"

#include "engine/platform/Log.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace Helpers {

void TrailRendererIgnoreTimeScale::Awake() {
    _trailRenderer = GetComponent<Engine::TrailRenderer>();
    if (Engine::TrailRenderer* trail = _trailRenderer.Get()) _originalTime = trail->Time();
    else Engine::Log::Warning("TIMESCALE", "\"" + Name() + "\" has no trail to keep in step with the time scale");
}

void TrailRendererIgnoreTimeScale::Update() {
    if (Engine::TrailRenderer* trail = _trailRenderer.Get()) trail->SetTime(_originalTime * Engine::Time::TimeScale());
}

}  // namespace Helpers
