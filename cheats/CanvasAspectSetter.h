#pragma once

#include "engine/core/Behaviour.h"

namespace Game::Debug {

// The menu's canvas matches the screen's height when the screen is wider than the target
// aspect (width over height), otherwise its width; set once, on creation
class CanvasAspectSetter : public Engine::Behaviour {
public:
    float _targetAspect = 0.5625f;

protected:
    void Awake() override;
};

}  // namespace Game::Debug
