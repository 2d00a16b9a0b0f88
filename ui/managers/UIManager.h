#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/IEventListener.h"
#include "core/Timer.h"
#include "core/config/UIPrefabsConfig.h"
#include "core/save/Reward.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "flow/IWindowManager.h"
#include "ui/windows/UIElement.h"

namespace Data::Configs {
struct GameConfig;
}  // namespace Data::Configs

namespace Engine {
class Canvas;
class Scene;
class Template;
class Transform;
}  // namespace Engine

namespace Helpers {
class MessageBoxWindow;
class UISafeArea;
}  // namespace Helpers

namespace Sdk {
class IUserConsent;
}  // namespace Sdk

namespace UI::Managers {

// What the screen flow reads of the rest of the game. Left empty, each is taken from the game
// manager, the placed level and the skin system when the manager is initialised; a test
// fills in what its case needs
struct UIManagerServices {
    const Data::Configs::GameConfig* config = nullptr;
    std::shared_ptr<const Data::Configs::UIPrefabsConfig> prefabs;
    // The try skin the level was played with, -1 for none
    std::function<int()> trySkinIndex;
    std::function<bool()> isBonusLevel;
    std::function<bool()> levelOffersWeapons;
    std::function<int64_t()> savedKeys;
    std::function<bool(const Assets::Scripts::Game::Reward&)> canGiveReward;
    // The skin that level progress unlocks next (negative: none), with the progress after and
    // before this level
    std::function<int(float& progress, float& prevProgress)> nextSkinViaProgress;
};

// The owner of the game's screen stack, on the root canvas under the game manager, which
// initialises it during boot. It creates windows from the templates of the UI prefabs
// configuration under the safe area, keeps them in drawing order by layer, makes what lies
// below a blocking window non-interactive and gives it back its input, counts the open pop-ups,
// and drives the screens around a level: the lobby before play, the in-level overlay during
// it, then the keep-skin offer, the chest room and the win screen, or the lose screen.
class UIManager : public Engine::Behaviour, public IWindowManager, public Helpers::IEventListener {
public:
    static UIManager* Instance();
    // Forgets the instance
    static void ResetForTests();

    ~UIManager() override;

    // All managed elements are created under it; without one, under the manager itself
    Engine::Handle<Helpers::UISafeArea> safeArea;
    UIManagerServices services;

    // Starts `consent`'s flow (none: nothing to ask) and preloads the shop
    void Init(int messageBoxLayer, int popupWindowLayer, int debugUILayer, Sdk::IUserConsent* consent) override;
    bool IsPrivacyPolicyDone() const override { return m_isPrivacyPolicyDone; }
    // The consent module's dialogs count too: they sit on the privacy layer, inside the pop-up range
    int PopupWindowCount() const override;
    bool IsInWeaponSelection() const override;
    Engine::Canvas* Canvas() const;

    // A new instance of `prefab`, registered under the template's name unless one is already
    Helpers::UIElement* AddUIElement(const Engine::Template& prefab,
                                     Helpers::UILifeTime lifeTime = Helpers::UILifeTime::Permanent,
                                     bool bSetOtherElementsNonInteractable = false, int layer = 0);
    // The one instance of `prefab`, created on first use and reshown afterwards
    Helpers::UIElement* ActivateUniqueUIElement(const Engine::Template& prefab,
                                                Helpers::UILifeTime lifeTime = Helpers::UILifeTime::Permanent,
                                                bool bSetOtherElementsNonInteractable = false, int layer = 0);
    // Closes a non-unique element for good; it is destroyed at the end of its close
    void RemoveUIElement(Helpers::UIElement* element);
    // Hides a unique element at the end of its close, kept for reuse
    void DeactivateUIElement(Helpers::UIElement* element);
    // Deactivates a unique element, removes any other
    void CloseUIElement(Helpers::UIElement* element);
    // Null for a name never registered or whose element was removed
    Helpers::UIElement* GetUIElement(const std::string& elementName) const;

    void OpenMessageBox(const std::string& title, const std::string& message, int responseMask,
                        Data::Enums::MessageBoxResponse backButtonResponse, OnMessageBoxCallback callback,
                        std::any userData = {}, bool isError = false) override;
    void CloseMessageBox(Helpers::MessageBoxWindow* box) override;

    void OpenLobbyWindow();
    // The settings pop-up (the lobby's settings button)
    Helpers::UIElement* OpenSettingsWindow();
    void CloseLobbyWindow() override;
    void OpenGameWindow() override;
    void CloseGameWindow();
    void OpenRewardReceivedWindow(const Assets::Scripts::Game::Reward& reward);
    void UpdateWeaponSelection();
    void DrawSwordWindowOpen();
    void DrawSwordWindowClose();
    void UpdateToWeaponSelection();
    bool CanShowChestRoom() const;

    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

    // The template a key of the UI prefabs configuration names, loaded once; null (reported
    // once per key) while the configuration holds none
    std::shared_ptr<const Engine::Template> WindowTemplate(
        Engine::AssetRef<Engine::Template> Data::Configs::UIPrefabsConfig::*key, const char* keyName);

    // The first sibling index of the managed elements under the safe area
    int StartChildIndex() const { return _startChildIndex; }

    static void Describe(Engine::FieldList<UIManager>& f);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Helpers::UIElement* AddUIElementInternal(const Engine::Template& prefab, Helpers::UILifeTime lifeTime, bool block,
                                             int layer, bool isUnique);
    void UpdateSiblingIndex(Helpers::UIElement& element);
    void SetElementsNonInteractable(Helpers::UIElement& newElement, int end);
    void RemoveInternal(Helpers::UIElement& element, Helpers::FinalAction finalAction);
    bool InPopupRange(int layer) const { return layer >= m_popupWindowLayer && layer < m_debugUILayer; }
    void OnActiveSceneChanged();
    void OnConsentFlowFinished();
    // The ad wrapper may load ads and show the banner
    void LetAdsLoad(bool consent);
    void FillDefaultServices();
    void PreloadShop();
    // Opens the window of a configuration key, if the configuration holds its template
    Helpers::UIElement* OpenUnique(Engine::AssetRef<Engine::Template> Data::Configs::UIPrefabsConfig::*key,
                                   const char* keyName, int layer);
    Helpers::UIElement* OpenNew(Engine::AssetRef<Engine::Template> Data::Configs::UIPrefabsConfig::*key,
                                const char* keyName, int layer, bool block = false);
    Helpers::UIElement* Registered(Engine::AssetRef<Engine::Template> Data::Configs::UIPrefabsConfig::*key,
                                   const char* keyName);
    void RunResultScreens();
    void StartWinScreens();
    void OpenChestRoom();
    void ShowWinScreen();
    bool IsOpen(const Engine::Handle<Helpers::UIElement>& element) const;

    Engine::Handle<Engine::Transform> _parentOfElements;
    Engine::Handle<Engine::Canvas> m_canvas;
    Engine::Handle<Helpers::UIElement> _lobbyWindow;
    Engine::Handle<Helpers::UIElement> _gameWindow;
    Engine::Handle<Helpers::UIElement> _chestRoomWindow;
    Engine::Handle<Helpers::UIElement> _winWindow;
    Engine::Handle<Helpers::UIElement> _keepSkinWindowWindow;
    Engine::Handle<Helpers::UIElement> _weaponSelectionWindow;
    bool _pendingWinScreen = false;
    // The chest room was opened in the running win sequence
    bool m_chestRoomVisited = false;
    int _startChildIndex = 0;
    int m_messageBoxLayer = 6;
    int m_popupWindowLayer = 3;
    int m_debugUILayer = 9;
    std::map<std::string, Engine::Handle<Helpers::UIElement>> _elementMap;
    Helpers::Timer _winScreenTimer;
    Helpers::Timer _loseScreenTimer;
    Sdk::IUserConsent* m_consent = nullptr;
    int m_popupWindowCount = 0;
    bool m_isPrivacyPolicyDone = false;
    bool m_initialised = false;
    bool m_listening = false;
    int m_sceneListener = -1;
    std::map<std::string, std::shared_ptr<const Engine::Template>> m_templates;
    std::set<std::string> m_reportedMissing;
};

}  // namespace UI::Managers
