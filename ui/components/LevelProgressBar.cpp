/*
 * Writes the player's path progress into a fill image and passes refresh requests on to the level
 * label. Neither method is called from within the class, so the bar moves only when its owner
 * asks.
 */
#include "ui/components/LevelProgressBar.h"

#include <algorithm>

#include "engine/ui/UiImage.h"
#include "flow/IPlayer.h"
#include "flow/managers/Services.h"
#include "ui/components/CurrentLevelLabel.h"

namespace UI::Components {

void LevelProgressBar::Describe(Engine::FieldList<LevelProgressBar>& f) {
    f.Field("currentLevelLabel", &LevelProgressBar::currentLevelLabel);
    f.Field("fillImage", &LevelProgressBar::fillImage).Required();
}

void LevelProgressBar::UpdateLevelLabel() {
    if (CurrentLevelLabel* label = currentLevelLabel.Get()) label->UpdateLabelInfo();
}

void LevelProgressBar::UpdateCurrentLevelProgress() {
    Engine::UiImage* fill = fillImage.Get();
    if (!fill) return;
    auto& services = Game::Managers::Services::Current();
    if (!services.levelLoaded()) return;
    Game::Players::IPlayer* player = services.player();
    if (!player) return;
    // Progress outside the range is pinned: 1.2 gives a full bar and -0.1 an empty one.
    fill->SetFillAmount(std::clamp(player->PathProgress(), 0.0f, 1.0f));
}

}  // namespace UI::Components
