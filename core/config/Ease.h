#pragma once

#include "engine/tween/Ease.h"

namespace Data::Enums {

// The easing curves configuration may name are the tween library's own
using Ease = Engine::Ease;

}  // namespace Data::Enums
