/*
 * Answers the pacing rules' questions from the save data and the ad manager; whatever depends on a
 * pointer that is not configured reads as zero or false, and marking the prompt as seen then does
 * nothing.
 */
#include "services/ads/GameAdTimeManager.h"

#include "core/save/SaveDataManager.h"
#include "services/ads/AppLovinManager.h"

namespace Helpers {

int GameAdTimeManager::GetLevelsCompletedCount() const { return m_saveData ? m_saveData->Data().m_levelCount : 0; }

bool GameAdTimeManager::HasSeenReviewPrompt() const { return m_saveData && m_saveData->Data().m_hasSeenReviewPrompt; }

void GameAdTimeManager::SaveHasSeenReviewPrompt() {
    if (!m_saveData) return;
    m_saveData->Data().m_hasSeenReviewPrompt = true;
    m_saveData->Save();
}

bool GameAdTimeManager::IsRewardedAdLoaded() const { return m_ads && m_ads->IsAdReady(AppLovinManager::kRewardedAdId); }

}  // namespace Helpers
