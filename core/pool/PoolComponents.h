#pragma once

namespace Helpers {

// Makes ObjectPool and DestroyTimer known to templates; once, at start-up
void RegisterPoolComponents();

}  // namespace Helpers
