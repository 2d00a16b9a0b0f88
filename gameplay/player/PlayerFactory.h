#pragma once

#include <memory>

#include "core/config/PlayerFactoryConfig.h"
#include "flow/IPlayer.h"

namespace Game::Players {

// Places the player object from the factory configuration's template
class PlayerFactory final : public IPlayerFactory {
public:
    explicit PlayerFactory(std::shared_ptr<const Data::Configs::PlayerFactoryConfig> config);

    // The Player on the new object's root, or null (logged) when the template cannot be placed
    IPlayer* Create() override;

private:
    std::shared_ptr<const Data::Configs::PlayerFactoryConfig> m_config;
};

}  // namespace Game::Players
