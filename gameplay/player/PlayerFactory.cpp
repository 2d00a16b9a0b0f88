#include "gameplay/player/PlayerFactory.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "gameplay/player/Player.h"

namespace Game::Players {

PlayerFactory::PlayerFactory(std::shared_ptr<const Data::Configs::PlayerFactoryConfig> config)
    : m_config(std::move(config)) {}

IPlayer* PlayerFactory::Create() {
    if (!m_config) {
        Engine::Log::Error("PLAYER", "No player factory configuration");
        return nullptr;
    }
    auto prefab = Engine::Assets::LoadTemplate(m_config->prefab);
    if (!prefab) {
        Engine::Log::Error("PLAYER", "Player template '" + m_config->prefab.address + "' could not be loaded");
        return nullptr;
    }
    Engine::GameObject* object = prefab->Instantiate();
    if (!object) return nullptr;
    Player* player = object->GetComponent<Player>();
    if (!player) {
        Engine::Log::Error("PLAYER", "Player template '" + m_config->prefab.address + "' has no Player on its root");
        Engine::Object::Destroy(object);
    }
    return player;
}

}  // namespace Game::Players
