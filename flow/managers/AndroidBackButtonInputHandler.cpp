#include "flow/managers/AndroidBackButtonInputHandler.h"

#include "core/data/MessageBoxResponse.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "flow/IWindowManager.h"
#include "flow/levels/ILevelManager.h"
#include "flow/managers/GameManager.h"
#include "services/IAdMediationManager.h"

namespace Game::Managers {

using Data::Enums::MessageBoxResponse;

void AndroidBackButtonInputHandler::Update() {
    if (!Engine::Input::BackPressed()) return;
    GameManager* gameManager = GameManager::Instance();
    Levels::ILevelManager* level = GameManager::CurrentLevel();
    if (!gameManager || !level) return;
    // An open pop-up (the quit question included) handles the key itself
    ::UI::Managers::IWindowManager* windowManager = gameManager->WindowManager();
    if (windowManager && windowManager->PopupWindowCount() != 0) return;
    // So does a full-screen ad, as it would on a phone
    if (auto* ads = gameManager->AppLovinManager(); ads && ads->IsShowingFullScreenAd()) return;

    switch (level->State()) {
        case Levels::LevelState::UserInput:
            if (auto* analytics = gameManager->Analytics()) analytics->OnLevelRestart(gameManager->CurrentLevelIndex());
            gameManager->RestartLevel();
            break;
        case Levels::LevelState::WaitingToStart:
            if (windowManager) AskToQuit(*windowManager);
            break;
        default: break;
    }
}

void AndroidBackButtonInputHandler::AskToQuit(::UI::Managers::IWindowManager& windowManager) {
    int yesOrNo = int(MessageBoxResponse::Yes) | int(MessageBoxResponse::No);
    windowManager.OpenMessageBox(kQuitTitle, kQuitMessage, yesOrNo, MessageBoxResponse::No,
                                 [](MessageBoxResponse response, Helpers::MessageBoxWindow* box, const std::any&) {
                                     if (response == MessageBoxResponse::Yes) {
                                         Engine::Application::Quit();
                                         return;
                                     }
                                     GameManager* gameManager = GameManager::Instance();
                                     if (auto* ui = gameManager ? gameManager->WindowManager() : nullptr)
                                         ui->CloseMessageBox(box);
                                 });
}

}  // namespace Game::Managers
