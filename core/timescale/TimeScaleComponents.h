#pragma once

namespace Helpers {

// Makes TimeScaleManager and TrailRendererIgnoreTimeScale known to templates; once, at start-up
void RegisterTimeScaleComponents();

}  // namespace Helpers
