#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class UiImage;
}  // namespace Engine

namespace UI::Components {

class CurrentLevelLabel;

// The in-level progress along the path: a filled image and the level number beside it
class LevelProgressBar : public Engine::Behaviour {
public:
    Engine::Handle<CurrentLevelLabel> currentLevelLabel;
    // An image in fill mode
    Engine::Handle<Engine::UiImage> fillImage;

    void UpdateLevelLabel();
    // The player's path progress, 0 to 1; left as it is while no level or no player is there
    void UpdateCurrentLevelProgress();

    static void Describe(Engine::FieldList<LevelProgressBar>& f);
};

}  // namespace UI::Components
