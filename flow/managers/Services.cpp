#include "flow/managers/Services.h"

#include "audio/AudioManager.h"
#include "audio/VibrationService.h"
#include "core/config/CommonLevelConfig.h"
#include "core/config/GameConfig.h"
#include "core/config/SwordConfig.h"
#include "core/timescale/TimeScaleManager.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/GameManager.h"
#include "services/ads/AdTimeManager.h"
#include "services/ads/AppLovinManager.h"

namespace Game::Managers {
namespace {

GameManager* Manager() { return GameManager::Instance(); }

std::shared_ptr<const Data::Configs::SwordConfig> SwordConfigOfGame() {
    const Data::Configs::GameConfig* config = Services::Current().gameConfig();
    if (!config || !config->PlayerSwordConfig.IsSet()) {
        Engine::Log::Error("SWORD", "no PlayerSwordConfig in the game configuration; the sword stays at rest");
        return nullptr;
    }
    return Engine::Assets::LoadConfig(config->PlayerSwordConfig);
}

std::shared_ptr<const Data::Configs::CommonLevelConfig> CommonLevelConfigOfGame() {
    const Data::Configs::GameConfig* config = Services::Current().gameConfig();
    if (!config || !config->CommonLevelConfig.IsSet()) return nullptr;
    return Engine::Assets::LoadConfig(config->CommonLevelConfig);
}

}  // namespace

Services Services::Defaults() {
    Services s;
    s.gameConfig = [] { return GameManager::Data(); };
    s.saveDataManager = [] { return GameManager::GetSaveDataManager(); };
    s.player = []() -> Players::IPlayer* { return Manager() ? Manager()->Player() : nullptr; };
    s.levelLoaded = [] { return GameManager::IsLevelLoaded(); };
    s.windowManagerExists = [] { return Manager() && Manager()->WindowManager(); };
    s.gdprInitialized = [] { return Manager() && Manager()->GdprInitialized(); };
    s.canStartGame = [] { return Manager() && Manager()->CanStartGame(); };
    s.isTutorialLevel = [] { return GameManager::IsTutorialLevel(); };
    s.currentLevelIndex = [] { return Manager() ? Manager()->CurrentLevelIndex() : 0; };
    s.playSound = [](std::string_view id) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(id);
    };
    s.vibrate = [](Data::Enums::VibrationType type) { VibrationService::Play(type); };
    s.startDefaultSlowMotion = [](bool shouldUseTimer, float timerDuration) {
        if (Helpers::TimeScaleManager* timeScale = Helpers::TimeScaleManager::Instance())
            timeScale->StartDefaultSlowMotion(shouldUseTimer, timerDuration);
    };
    s.spawnParent = []() -> Engine::Transform* {
        Levels::LevelManager* level = Levels::LevelManager::Instance();
        return level ? level->GetTransform() : nullptr;
    };
    s.swordConfig = SwordConfigOfGame;
    s.commonLevelConfig = CommonLevelConfigOfGame;
    s.skinsDataConfig = []() -> const Data::Configs::SkinsDataConfig* { return nullptr; };
    s.onStartGameplay = [] {
        ::UI::Managers::IWindowManager* ui = Manager() ? Manager()->WindowManager() : nullptr;
        if (!ui) return;
        ui->CloseLobbyWindow();
        ui->OpenGameWindow();
    };
    s.onWeaponReset = [] {};
    s.adMediation = []() -> Helpers::AppLovinManager* {
        return Manager() ? dynamic_cast<Helpers::AppLovinManager*>(Manager()->AppLovinManager()) : nullptr;
    };
    s.adPacing = []() -> Helpers::AdTimeManager* {
        return Manager() ? dynamic_cast<Helpers::AdTimeManager*>(Manager()->AdTimeManager()) : nullptr;
    };
    s.analytics = []() -> Helpers::IAnalyticsManager* { return Manager() ? Manager()->Analytics() : nullptr; };
    return s;
}

Services& Services::Current() {
    static Services services = Defaults();
    return services;
}

void Services::ResetForTests() { Current() = Defaults(); }

}  // namespace Game::Managers
