/*
 * Cuts the level list into stretches as long as the row of level icons and paints the stretch that
 * holds the requested index. The first overload takes the list from the prefab loader and hands it
 * to the second, which does the painting and leaves the special icons to PaintLocationIcon.
 */
#include "ui/components/LocationLevelsBar.h"

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/managers/GameManager.h"
#include "flow/managers/Services.h"

namespace UI::Components {

using Data::Enums::LevelIcon;

void LocationLevelsBar::Describe(Engine::FieldList<LocationLevelsBar>& f) {
    f.Field("levelIcons", &LocationLevelsBar::levelIcons).Required();
    f.Field("locationIcons", &LocationLevelsBar::locationIcons);
    f.Field("currentLevelColor", &LocationLevelsBar::currentLevelColor);
    f.Field("previousLevelColor", &LocationLevelsBar::previousLevelColor);
}

// Without a loader an empty list is used: every icon is skipped and keeps its look, yet the result
// is still true for a valid index and a bar with icons.
bool LocationLevelsBar::TryUpdateLevels(int levelIndex) {
    static const std::vector<Data::Serializables::LevelData> kNoLevels;
    Game::Levels::LevelPrefabLoader* loader = Game::Managers::GameManager::LevelPrefabLoader();
    return TryUpdateLevels(levelIndex, loader ? loader->LevelsData() : kNoLevels);
}

bool LocationLevelsBar::TryUpdateLevels(int levelIndex, const std::vector<Data::Serializables::LevelData>& levels) {
    const int count = int(levelIcons.size());
    if (levelIndex < 0 || count == 0) return false;
    // With 5 icons and level 12, current is 2 and first is 10: the icons stand for levels 10 to
    // 14, the first three are shown, the third in the current colour, and the last two are hidden.
    const int current = levelIndex % count;
    const int first = levelIndex - current;
    const bool withLocations = !locationIcons.empty();
    for (int j = 0; j < count; ++j) {
        const int level = first + j;
        // Past the end of the list the icons keep what they showed
        if (level >= int(levels.size())) continue;
        if (Engine::UiImage* icon = levelIcons[size_t(j)].Get()) {
            icon->GetGameObject()->SetActive(j <= current);
            icon->SetColor(j == current ? currentLevelColor : previousLevelColor);
        }
        // This does not depend on the current level, so special levels still ahead get their icon
        // too.
        if (withLocations && j < int(locationIcons.size()))
            PaintLocationIcon(locationIcons[size_t(j)].Get(), levels[size_t(level)].Icon);
    }
    return true;
}

void LocationLevelsBar::PaintLocationIcon(Engine::UiImage* icon, LevelIcon kind) const {
    if (!icon) return;
    const bool special = kind != LevelIcon::Normal;
    icon->GetGameObject()->SetActive(special);
    if (!special) return;
    const Data::Configs::GameConfig* config = Game::Managers::Services::Current().gameConfig();
    // The enum's number is the position in the config's icon list, so the two orders have to
    // match. A kind beyond the list keeps the sprite the image already had, though the image is
    // shown.
    const size_t index = size_t(kind);
    if (config && index < config->m_levelIcons.size()) icon->SetSprite(config->m_levelIcons[index].address);
}

}  // namespace UI::Components
