#pragma once

#include "engine/core/Component.h"

namespace Game::Levels {

// Marks a bonus level; the level's name carries "Bonus" because of it
class BonusLevel : public Engine::Component {};

}  // namespace Game::Levels
