#pragma once

#include "core/save/ISaveDataSkinSystem.h"

namespace Data::Configs {
struct SkinsDataConfig;
struct TrySkinsConfig;
}  // namespace Data::Configs

namespace Game::Managers {
class ISettings;
class ISkinSaveData;
}  // namespace Game::Managers

namespace Helpers {
class IAdMediationManager;
}  // namespace Helpers

namespace Game::Skins {

// The skin system as the game manager creates it: a component of the first scene that the
// save data also works through
class ISkinSystem : public Game::Managers::ISaveDataSkinSystem {
public:
    // The configurations are initialised and outlive the skin system; the ad wrapper may be null
    virtual void Create(Game::Managers::ISkinSaveData& saveData, const Game::Managers::ISettings& settings,
                        const Data::Configs::SkinsDataConfig& skinsDataConfig,
                        const Data::Configs::TrySkinsConfig& trySkinsConfig,
                        Helpers::IAdMediationManager* adMediationManager) = 0;
    // The index, in the list of all skins, of the skin offered next for trying
    virtual int GetTrySkinIndexToAllSkins() const = 0;
};

}  // namespace Game::Skins
