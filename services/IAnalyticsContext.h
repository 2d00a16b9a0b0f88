#pragma once

#include <optional>

namespace Data::Serializables {
struct LevelData;
struct SkinData;
}  // namespace Data::Serializables

namespace Game::Managers {
class SaveDataManager;
}  // namespace Game::Managers

namespace Helpers {

// What the analytics manager reads of the game above it; the game manager answers
class IAnalyticsContext {
public:
    virtual ~IAnalyticsContext() = default;

    // Null before the save file was read
    virtual Game::Managers::SaveDataManager* AnalyticsSaveData() const = 0;
    // The save data's level wrapped round the level list
    virtual int AnalyticsLevelIndex() const = 0;
    virtual int AnalyticsLevelsCount() const = 0;
    // Null outside the level list
    virtual const Data::Serializables::LevelData* AnalyticsLevel(int levelIndex) const = 0;
    virtual const Data::Serializables::SkinData* AnalyticsSkin(int skinIndex) const = 0;
    // The player's progress along the level path, 0 to 1; none without a level and its player
    virtual std::optional<float> AnalyticsPlayerProgress() const = 0;
    // An ad of this id (0 interstitial, 1 rewarded) is loaded and may be shown
    virtual bool AnalyticsIsAdReady(int adId) const = 0;
    // The boot has started the social SDK, so a resume activates it again
    virtual bool AnalyticsSocialStarted() const = 0;
};

}  // namespace Helpers
