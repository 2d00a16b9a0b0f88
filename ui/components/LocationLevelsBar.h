#pragma once

#include <vector>

#include "core/config/LevelData.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace Engine {
class UiImage;
}  // namespace Engine

namespace UI::Components {

// The lobby's bar of the stretch of levels the current one belongs to: one icon per level of
// the stretch, the played ones and the current one shown, the current one in its own colour,
// and over each the icon of a special level (bonus, boss, weapon ability)
class LocationLevelsBar : public Engine::Behaviour {
public:
    // One per level of a stretch; the icon's object is what shows and hides
    std::vector<Engine::Handle<Engine::UiImage>> levelIcons;
    // One per level icon, or none
    std::vector<Engine::Handle<Engine::UiImage>> locationIcons;
    Engine::Color currentLevelColor = Engine::Color::White;
    Engine::Color previousLevelColor = Engine::Color::White;

    // Repaints for the level at `levelIndex` of the level loader's list; false (nothing
    // changed) for a negative index or a bar without icons
    bool TryUpdateLevels(int levelIndex);
    // The same against a given level list
    bool TryUpdateLevels(int levelIndex, const std::vector<Data::Serializables::LevelData>& levels);

    static void Describe(Engine::FieldList<LocationLevelsBar>& f);

private:
    void PaintLocationIcon(Engine::UiImage* icon, Data::Enums::LevelIcon kind) const;
};

}  // namespace UI::Components
