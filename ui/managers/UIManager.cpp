#include "ui/managers/UIManager.h"

#include "engine/platform/Log.h"
#include "sdk/IUserConsent.h"

namespace UI::Managers {

namespace {

UIManager*& CurrentInstance() {
    static UIManager* instance = nullptr;
    return instance;
}

}  // namespace

UIManager* UIManager::Instance() { return CurrentInstance(); }

void UIManager::ResetForTests() { CurrentInstance() = nullptr; }

UIManager::~UIManager() {
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

void UIManager::Init(int messageBoxLayer, int popupWindowLayer, int debugUILayer, Sdk::IUserConsent* consent) {
    if (m_initialised) {
        Engine::Log::Warning("UI", "The window manager is initialised once; the second call is ignored");
        return;
    }
    m_initialised = true;
    m_messageBoxLayer = messageBoxLayer;
    m_popupWindowLayer = popupWindowLayer;
    m_debugUILayer = debugUILayer;
    CurrentInstance() = this;

    if (!consent) {
        // Nothing to ask the player
        m_isPrivacyPolicyDone = true;
        return;
    }
    Engine::Handle<UIManager> self = this;
    consent->StartFlow([self] {
        if (UIManager* manager = self.Get()) manager->m_isPrivacyPolicyDone = true;
    });
}

void UIManager::OpenMessageBox(const std::string& title, const std::string& message, int,
                               Data::Enums::MessageBoxResponse backButtonResponse, OnMessageBoxCallback callback,
                               std::any userData, bool isError) {
    std::string line = "Message box \"" + title + "\": " + message + " (answered with its back-key response)";
    if (isError) Engine::Log::Warning("UI", line);
    else Engine::Log::Info("UI", line);
    if (callback) callback(backButtonResponse, nullptr, userData);
}

void UIManager::CloseMessageBox(Helpers::MessageBoxWindow*) {}

}  // namespace UI::Managers
