#pragma once

namespace Engine {

// Makes the path's components known to templates; once at start-up
void RegisterSplineComponents();

}  // namespace Engine
