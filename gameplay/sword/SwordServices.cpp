#include "gameplay/sword/SwordServices.h"

#include "core/config/GameConfig.h"
#include "core/config/SwordConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "flow/managers/GameManager.h"

namespace Game::Players::SwordLinks {
namespace {

constexpr const char* kTag = "Sword";

SwordServices& Services() {
    static SwordServices services;
    return services;
}

}  // namespace

void Configure(SwordServices services) { Services() = std::move(services); }

void ResetForTests() { Services() = SwordServices{}; }

bool WindowManagerExists() {
    if (Services().windowManagerExists) return Services().windowManagerExists();
    auto* gameManager = Managers::GameManager::Instance();
    return gameManager && gameManager->WindowManager();
}

const Data::Configs::GameConfig* GameConfig() {
    return Services().gameConfig ? Services().gameConfig() : Managers::GameManager::Data();
}

Managers::SaveDataManager* SaveDataManager() {
    return Services().saveDataManager ? Services().saveDataManager() : Managers::GameManager::GetSaveDataManager();
}

std::shared_ptr<const Data::Configs::SwordConfig> SwordConfig() {
    if (Services().swordConfig) return Services().swordConfig();
    const Data::Configs::GameConfig* config = GameConfig();
    if (!config || !config->PlayerSwordConfig.IsSet()) {
        Engine::Log::Error(kTag, "no PlayerSwordConfig in the game configuration; the sword stays at rest");
        return nullptr;
    }
    return Engine::Assets::LoadConfig(config->PlayerSwordConfig);
}

const Data::Configs::SkinsDataConfig* ConfiguredSkinsData() {
    return Services().skinsDataConfig ? Services().skinsDataConfig() : nullptr;
}

const Data::Serializables::WeaponData* EquippedWeapon() {
    const Data::Configs::GameConfig* config = GameConfig();
    Managers::SaveDataManager* save = SaveDataManager();
    if (!config || !save) return nullptr;
    return &config->GetWeaponData(save->Data().m_equippedWeaponType);
}

}  // namespace Game::Players::SwordLinks
