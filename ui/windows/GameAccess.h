#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/save/Reward.h"

namespace Data::Configs {
struct GameConfig;
}  // namespace Data::Configs

namespace Data::Serializables {
struct SkinData;
}  // namespace Data::Serializables

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game::Managers {
class SaveDataManager;
}  // namespace Game::Managers

namespace Helpers {
class IRewardedAdButton;
}  // namespace Helpers

namespace UI::Windows {

// What the result and offer windows reach of the rest of the game, all through the game's
// services, so a test that fakes those drives the windows too
Game::Managers::SaveDataManager* SaveData();
const Data::Configs::GameConfig* Config();
void PlaySound(std::string_view soundId);
// The skin of that index in the skin list; null for an index the list does not hold
const Data::Serializables::SkinData* SkinDataOf(int32_t skinIndex);
// The address of a skin's first, second or third picture; empty when it has none
std::string SkinIcon(int32_t skinIndex, int which);
// The picture of a currency: the game configuration's, else the atlas's own
std::string CurrencyIcon(int currencyType);
// Pauses or resumes the game through the time-scale manager
void PauseGame(bool pause);
// The rewarded-video button on an object, or null
Helpers::IRewardedAdButton* RewardedButtonOn(Engine::GameObject* object);
// The placement of a rewarded-video button on an object (what its reward is reported under)
std::string RewardedPlacementOf(Engine::GameObject* object);
// False once a rewarded-video button on the object no longer waits for the video it asked for
// (the show was refused, or the ad network gave up without a close): its owner then goes on as
// after a video not watched. True for a button that does not tell
bool VideoOnItsWay(Engine::GameObject* object);
// Lets a rewarded-video button's ad watcher go before its window leaves
void ReleaseRewardedButton(Engine::GameObject* object);
// Shows or hides an object that may be missing
void Show(Engine::GameObject* object, bool show);

}  // namespace UI::Windows
