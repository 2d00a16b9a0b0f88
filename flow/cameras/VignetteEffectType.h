#pragma once

#include "engine/assets/Fields.h"

namespace Game::Components {

enum class VignetteEffectType { Damage = 0, Flash = 1, Death = 2 };

}  // namespace Game::Components

SW_ENUM_NAMES(Game::Components::VignetteEffectType, {"Damage", Game::Components::VignetteEffectType::Damage},
              {"Flash", Game::Components::VignetteEffectType::Flash},
              {"Death", Game::Components::VignetteEffectType::Death});
