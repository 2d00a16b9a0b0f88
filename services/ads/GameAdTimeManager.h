#pragma once

#include "services/ads/AdTimeManager.h"

namespace Game::Managers {
class SaveDataManager;
}  // namespace Game::Managers

namespace Helpers {

class AppLovinManager;

// The pacing rules on the game's save data and its ad-mediation manager
class GameAdTimeManager final : public AdTimeManager {
public:
    // Neither is owned; both outlive the component. Without them nothing is counted or loaded
    void Configure(Game::Managers::SaveDataManager* saveData, AppLovinManager* ads) {
        m_saveData = saveData;
        m_ads = ads;
    }

    int GetLevelsCompletedCount() const override;
    bool HasSeenReviewPrompt() const override;
    void SaveHasSeenReviewPrompt() override;
    bool IsRewardedAdLoaded() const override;

private:
    Game::Managers::SaveDataManager* m_saveData = nullptr;
    AppLovinManager* m_ads = nullptr;
};

}  // namespace Helpers
