#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/config/TrySkinsConfig.h"

namespace Game::Managers {

// What the save-data manager asks of the skin system: the try-skin rotation, the random
// unlock's candidates, and unlocking and equipping for rewards. The skin system implements it;
// the game manager hands it to the manager once both exist.
class ISaveDataSkinSystem {
public:
    virtual ~ISaveDataSkinSystem() = default;

    // The skins lent for trying, in rotation order
    virtual const std::vector<Data::Serializables::TrySkinData>& GetTrySkins() const = 0;
    // Unowned skins of the kind that a random unlock may draw, in index order
    virtual std::vector<int32_t> GetSkinsForRandomUnlock(int32_t kind) const = 0;
    virtual void UnlockSkin(int32_t skinIndex, const std::string& unlockSource) = 0;
    virtual bool EquipSkin(int32_t skinIndex) = 0;
};

}  // namespace Game::Managers
