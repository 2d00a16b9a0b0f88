/*
 * Gives the windows short lookups and actions over the current services, the skin system, the
 * time-scale manager and the components on a button's object. The helpers keep no state of their
 * own: those that use the services ask for the current ones at each call, so replaced services
 * count from the next call on. A missing service, manager, object or component is tested for here
 * and ends in null, an empty string, a fallback or no action, which lets callers chain these
 * helpers without checks of their own.
 */
#include "ui/windows/GameAccess.h"

#include "core/config/GameConfig.h"
#include "core/config/SkinsDataConfig.h"
#include "core/data/CurrencyType.h"
#include "core/save/SaveDataManager.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/core/GameObject.h"
#include "flow/managers/Services.h"
#include "progression/skins/SkinSystem.h"
#include "ui/components/GameRewardedAdButton.h"
#include "ui/components/IRewardedAdButton.h"

namespace UI::Windows {

using Game::Managers::Services;

Game::Managers::SaveDataManager* SaveData() {
    auto& services = Services::Current();
    return services.saveDataManager ? services.saveDataManager() : nullptr;
}

const Data::Configs::GameConfig* Config() {
    auto& services = Services::Current();
    return services.gameConfig ? services.gameConfig() : nullptr;
}

void PlaySound(std::string_view soundId) {
    auto& services = Services::Current();
    if (services.playSound) services.playSound(soundId);
}

// The skin system answers once it is created; before that the configured list does, by position.
// With 12 skins in that list, index 11 gives the last one, while 12 and -1 give null.
const Data::Serializables::SkinData* SkinDataOf(int32_t skinIndex) {
    if (auto* skins = Game::Skins::SkinSystem::Instance(); skins && skins->IsCreated())
        return skins->HasSkinData(skinIndex) ? &skins->GetSkinData(skinIndex) : nullptr;
    auto& services = Services::Current();
    const Data::Configs::SkinsDataConfig* config = services.skinsDataConfig ? services.skinsDataConfig() : nullptr;
    if (!config || skinIndex < 0 || skinIndex >= int32_t(config->SkinsData().size())) return nullptr;
    return &config->SkinsData()[size_t(skinIndex)];
}

std::string SkinIcon(int32_t skinIndex, int which) {
    const Data::Serializables::SkinData* skin = SkinDataOf(skinIndex);
    if (!skin) return {};
    switch (which) {
        case 1: return skin->m_icon.address;
        case 2: return skin->m_icon2.address;
        case 3: return skin->m_icon3.address;
        default: return {};
    }
}

// The configured picture is used only when the type lies inside the list and its entry is set.
// Otherwise a key gets the key picture and every other type, even an unknown one, the coin.
std::string CurrencyIcon(int currencyType) {
    if (const Data::Configs::GameConfig* config = Config())
        if (currencyType >= 0 && currencyType < int(config->m_currencyIcons.size()) &&
            config->m_currencyIcons[size_t(currencyType)].IsSet())
            return config->m_currencyIcons[size_t(currencyType)].address;
    return currencyType == int(Data::Enums::CurrencyType::Key) ? "ui/UiAtlas#Key" : "ui/UiAtlas#Coin";
}

void PauseGame(bool pause) {
    Helpers::TimeScaleManager* timeScale = Helpers::TimeScaleManager::Instance();
    if (!timeScale) return;
    if (pause) timeScale->PauseGame();
    else timeScale->UnpauseGame();
}

Helpers::IRewardedAdButton* RewardedButtonOn(Engine::GameObject* object) {
    return object ? object->GetComponent<Helpers::IRewardedAdButton>() : nullptr;
}

std::string RewardedPlacementOf(Engine::GameObject* object) {
    auto* button = object ? object->GetComponent<Helpers::GameRewardedAdButton>() : nullptr;
    return button ? button->placement : std::string();
}

// Meant to be asked each frame while a video is pending. A missing button counts as still waiting,
// so only a button that can tell ends the wait.
bool VideoOnItsWay(Engine::GameObject* object) {
    auto* button = object ? object->GetComponent<Helpers::GameRewardedAdButton>() : nullptr;
    return !button || button->IsWaitingOnAd();
}

void ReleaseRewardedButton(Engine::GameObject* object) {
    if (auto* button = object ? object->GetComponent<Helpers::GameRewardedAdButton>() : nullptr) button->Destroy();
}

void Show(Engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace UI::Windows
