#include "ui/managers/UIManager.h"

#include <algorithm>
#include <vector>

#include "core/EventManager.h"
#include "core/config/GameConfig.h"
#include "core/events/LevelEvents.h"
#include "core/events/UIEvents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/GameManager.h"
#include "progression/skins/SkinSystem.h"
#include "sdk/IAdMediationSdk.h"
#include "sdk/IUserConsent.h"
#include "services/IAdMediationManager.h"
#include "services/ads/GameInterstitial.h"
#include "ui/components/UISafeArea.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/WindowRoles.h"

namespace UI::Managers {

using Assets::Scripts::Game::Reward;
using Assets::Scripts::Game::RewardType;
using Data::Configs::UIPrefabsConfig;
using Helpers::FinalAction;
using Helpers::UIElement;
using Helpers::UILifeTime;

namespace {

UIManager*& CurrentInstance() {
    static UIManager* instance = nullptr;
    return instance;
}

constexpr int kLevelStepForSkinProgress = 5;

template <class Role>
Role* RoleOf(const Engine::Handle<UIElement>& element) {
    UIElement* found = element.Get();
    return found ? dynamic_cast<Role*>(found) : nullptr;
}

}  // namespace

UIManager* UIManager::Instance() { return CurrentInstance(); }

void UIManager::ResetForTests() { CurrentInstance() = nullptr; }

void UIManager::Describe(Engine::FieldList<UIManager>& f) { f.Field("safeArea", &UIManager::safeArea); }

Engine::Canvas* UIManager::Canvas() const { return m_canvas.Get(); }

UIManager::~UIManager() {
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

void UIManager::OnDestroy() {
    if (m_listening) {
        Helpers::EventManager::RemoveListener(this, BaseEvents::LoadingLevelEvent::ID);
        Helpers::EventManager::RemoveListener(this, BaseEvents::LevelCompletedEvent::ID);
        Helpers::EventManager::RemoveListener(this, BaseEvents::LevelFailedEvent::ID);
        m_listening = false;
    }
    if (m_sceneListener >= 0) Engine::World::RemoveActiveSceneChangedListener(m_sceneListener);
    m_sceneListener = -1;
}

void UIManager::Init(int messageBoxLayer, int popupWindowLayer, int debugUILayer, Sdk::IUserConsent* consent) {
    if (m_initialised) {
        Engine::Log::Warning("UI", "The window manager is initialised once; the second call is ignored");
        return;
    }
    m_initialised = true;
    CurrentInstance() = this;
    m_canvas = GetComponent<Engine::Canvas>();
    Helpers::UISafeArea* area = safeArea.Get();
    _parentOfElements = area ? area->GetTransform() : GetTransform();
    Engine::Handle<UIManager> self = this;
    m_sceneListener = Engine::World::AddActiveSceneChangedListener([self](Engine::Scene*, Engine::Scene*) {
        if (UIManager* manager = self.Get()) manager->OnActiveSceneChanged();
    });
    _startChildIndex = _parentOfElements->ChildCount();
    m_messageBoxLayer = messageBoxLayer;
    m_popupWindowLayer = popupWindowLayer;
    m_debugUILayer = debugUILayer;
    FillDefaultServices();

    m_consent = consent;
    if (Sdk::IUserConsent* flow = m_consent) {
        flow->StartFlow([self] {
            if (UIManager* manager = self.Get()) manager->OnConsentFlowFinished();
        });
    } else {
        // Nothing to ask the player
        m_isPrivacyPolicyDone = true;
        LetAdsLoad(false);
    }
    PreloadShop();
    for (uint32_t id :
         {BaseEvents::LoadingLevelEvent::ID, BaseEvents::LevelCompletedEvent::ID, BaseEvents::LevelFailedEvent::ID})
        Helpers::EventManager::AddListener(this, id);
    m_listening = true;
}

int UIManager::PopupWindowCount() const {
    return m_popupWindowCount + (m_consent && m_consent->IsDialogShown() ? 1 : 0);
}

void UIManager::OnConsentFlowFinished() {
    bool consent = m_consent && m_consent->GdprConsent();
    Engine::Log::Info("UI", std::string("Has consent: ") + (consent ? "True" : "False"));
    if (Game::Managers::GameManager* game = Game::Managers::GameManager::Instance())
        if (Sdk::IAdMediationSdk* ads = game->Sdks().adMediation) ads->SetHasUserConsent(consent);
    m_isPrivacyPolicyDone = true;
    LetAdsLoad(consent);
}

void UIManager::LetAdsLoad(bool) {
    Game::Managers::GameManager* game = Game::Managers::GameManager::Instance();
    Helpers::IAdMediationManager* ads = game ? game->AppLovinManager() : nullptr;
    if (!ads) return;
    ads->AllowLoadingAds();
    ads->ShowBottomBanner();
}

void UIManager::FillDefaultServices() {
    using Game::Managers::GameManager;
    if (!services.config) services.config = GameManager::Data();
    if (!services.prefabs && services.config && services.config->UIPrefabsConfig.IsSet())
        services.prefabs = Engine::Assets::LoadConfig(services.config->UIPrefabsConfig);
    if (!services.trySkinIndex)
        services.trySkinIndex = [] {
            auto* level = Game::Levels::LevelManager::Instance();
            return level ? level->TrySkinIndex() : -1;
        };
    if (!services.isBonusLevel)
        services.isBonusLevel = [] {
            auto* level = Game::Levels::LevelManager::Instance();
            return level && level->IsBonusLevel();
        };
    if (!services.levelOffersWeapons)
        services.levelOffersWeapons = [] {
            auto* level = Game::Levels::LevelManager::Instance();
            return level && !level->WeaponOptions().empty();
        };
    if (!services.savedKeys)
        services.savedKeys = [] {
            auto* save = GameManager::GetSaveDataManager();
            return save ? save->Data().m_keys : int64_t(0);
        };
    if (!services.canGiveReward)
        services.canGiveReward = [](const Reward& reward) {
            auto* save = GameManager::GetSaveDataManager();
            return save && save->CanGiveReward(reward);
        };
    if (!services.nextSkinViaProgress)
        services.nextSkinViaProgress = [](float& progress, float& prevProgress) {
            auto* skins = Game::Skins::SkinSystem::Instance();
            return skins ? skins->GetNextSkinToUnlockViaProgress(progress, prevProgress, kLevelStepForSkinProgress)
                         : -1;
        };
}

void UIManager::PreloadShop() {
    UIElement* shop = OpenUnique(&UIPrefabsConfig::ShopWindow, "ShopWindow", m_popupWindowLayer);
    if (!shop) return;
    if (auto* role = dynamic_cast<UI::Windows::IShopWindowRole*>(shop)) role->Enable();
    DeactivateUIElement(shop);
}

std::shared_ptr<const Engine::Template> UIManager::WindowTemplate(
    Engine::AssetRef<Engine::Template> UIPrefabsConfig::*key, const char* keyName) {
    if (auto cached = m_templates.find(keyName); cached != m_templates.end()) return cached->second;
    std::shared_ptr<const Engine::Template> found;
    if (services.prefabs && (services.prefabs.get()->*key).IsSet())
        found = Engine::Assets::LoadTemplate(services.prefabs.get()->*key);
    if (!found && m_reportedMissing.insert(keyName).second) {
        if (services.prefabs && (services.prefabs.get()->*key).IsSet())
            Engine::Log::Error("UI", std::string("The window template \"") + (services.prefabs.get()->*key).address +
                                         "\" of " + keyName + " does not load; that window is not shown");
        else
            Engine::Log::Warning("UI", std::string("No template for ") + keyName +
                                           " in the UI prefabs configuration yet; that window is not shown");
    }
    if (found) m_templates[keyName] = found;
    return found;
}

UIElement* UIManager::OpenUnique(Engine::AssetRef<Engine::Template> UIPrefabsConfig::*key, const char* keyName,
                                 int layer) {
    auto prefab = WindowTemplate(key, keyName);
    return prefab ? ActivateUniqueUIElement(*prefab, UILifeTime::Permanent, false, layer) : nullptr;
}

UIElement* UIManager::OpenNew(Engine::AssetRef<Engine::Template> UIPrefabsConfig::*key, const char* keyName, int layer,
                              bool block) {
    auto prefab = WindowTemplate(key, keyName);
    return prefab ? AddUIElement(*prefab, UILifeTime::Permanent, block, layer) : nullptr;
}

UIElement* UIManager::Registered(Engine::AssetRef<Engine::Template> UIPrefabsConfig::*key, const char* keyName) {
    auto prefab = WindowTemplate(key, keyName);
    return prefab ? GetUIElement(prefab->Name()) : nullptr;
}

UIElement* UIManager::AddUIElementInternal(const Engine::Template& prefab, UILifeTime lifeTime, bool block, int layer,
                                           bool isUnique) {
    Engine::Transform* parent = _parentOfElements.Get();
    if (!parent) parent = GetTransform();
    Engine::GameObject* instance = prefab.Instantiate(parent);
    if (!instance) return nullptr;
    auto* element = instance->GetComponent<UIElement>();
    if (!element) {
        Engine::Log::Error("UI",
                           "The template \"" + prefab.Address() + "\" has no window on its root; it is not shown");
        Engine::Object::Destroy(instance);
        return nullptr;
    }
    element->Construct(prefab.Name(), lifeTime, layer, isUnique);
    if (!_elementMap.contains(prefab.Name()) || !_elementMap[prefab.Name()]) _elementMap[prefab.Name()] = element;
    UpdateSiblingIndex(*element);
    if (block) SetElementsNonInteractable(*element, element->GetTransform()->GetSiblingIndex());
    return element;
}

UIElement* UIManager::AddUIElement(const Engine::Template& prefab, UILifeTime lifeTime,
                                   bool bSetOtherElementsNonInteractable, int layer) {
    UIElement* element = AddUIElementInternal(prefab, lifeTime, bSetOtherElementsNonInteractable, layer, false);
    if (element && InPopupRange(layer)) ++m_popupWindowCount;
    return element;
}

UIElement* UIManager::ActivateUniqueUIElement(const Engine::Template& prefab, UILifeTime lifeTime,
                                              bool bSetOtherElementsNonInteractable, int layer) {
    UIElement* element = GetUIElement(prefab.Name());
    bool newlyOpened = true;
    if (element) {
        newlyOpened = !element->IsActiveAndEnabled() || element->IsClosing;
        element->Construct(prefab.Name(), lifeTime, layer, true);
        // Off and on again: the window runs its opening step once more
        element->GetGameObject()->SetActive(false);
        element->GetGameObject()->SetActive(true);
        element->SetInteractable(true);
    } else {
        element = AddUIElementInternal(prefab, lifeTime, false, layer, true);
        if (!element) return nullptr;
    }
    if (newlyOpened && InPopupRange(layer)) ++m_popupWindowCount;
    UpdateSiblingIndex(*element);
    if (bSetOtherElementsNonInteractable)
        SetElementsNonInteractable(*element, element->GetTransform()->GetSiblingIndex());
    return element;
}

void UIManager::UpdateSiblingIndex(UIElement& element) {
    Engine::Transform* parent = _parentOfElements.Get();
    if (!parent) return;
    std::vector<UIElement*> sorted;
    for (int i = _startChildIndex; i < parent->ChildCount(); ++i) {
        auto* child = parent->GetChild(i)->GetGameObject()->GetComponent<UIElement>();
        if (!child) continue;
        child->PrevIndex = i;
        sorted.push_back(child);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const UIElement* a, const UIElement* b) {
        return a->Layer != b->Layer ? a->Layer < b->Layer : a->PrevIndex < b->PrevIndex;
    });
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i]->GetTransform()->SetSiblingIndex(_startChildIndex + int(i));

    // The element goes on top of its own layer: directly below the first entry of a higher one
    auto at = std::find(sorted.begin(), sorted.end(), &element);
    if (at == sorted.end()) return;
    auto higher =
        std::find_if(at + 1, sorted.end(), [&element](const UIElement* e) { return e->Layer > element.Layer; });
    if (higher == sorted.end()) element.GetTransform()->SetAsLastSibling();
    else element.GetTransform()->SetSiblingIndex(std::max(_startChildIndex + int(higher - sorted.begin()) - 1, 0));
}

void UIManager::SetElementsNonInteractable(UIElement& newElement, int end) {
    Engine::Transform* parent = _parentOfElements.Get();
    if (!parent) return;
    end = std::min(end, parent->ChildCount());
    newElement.HasDisabledOthers = true;
    for (int i = _startChildIndex; i < end; ++i) {
        Engine::GameObject* go = parent->GetChild(i)->GetGameObject();
        auto* element = go->GetComponent<UIElement>();
        if (element && element != &newElement && go->ActiveSelf()) element->SetInteractable(false);
    }
}

void UIManager::RemoveUIElement(UIElement* element) {
    if (!element || element->Removed) return;
    SW_ASSERT(!element->IsUnique(), "A unique element is deactivated, not removed");
    _elementMap.erase(element->GetGameObject()->Name());
    element->Removed = true;
    RemoveInternal(*element, FinalAction::DestroySelf);
}

void UIManager::DeactivateUIElement(UIElement* element) {
    if (!element || !element->GetGameObject()->ActiveSelf() || element->IsClosing) return;
    SW_ASSERT(element->IsUnique(), "A non-unique element is removed, not deactivated");
    RemoveInternal(*element, FinalAction::DisableSelf);
}

void UIManager::CloseUIElement(UIElement* element) {
    if (!element) return;
    if (element->IsUnique()) DeactivateUIElement(element);
    else RemoveUIElement(element);
}

void UIManager::RemoveInternal(UIElement& element, FinalAction finalAction) {
    // Read before the close: a close without animation may destroy it or take it off the tree
    Engine::Transform* parent = _parentOfElements.Get();
    int index = element.GetTransform()->GetSiblingIndex();
    bool hadDisabledOthers = element.HasDisabledOthers;
    int layer = element.Layer;
    element.SetInteractable(false);
    element.StartClose(finalAction);
    if (InPopupRange(layer)) m_popupWindowCount = std::max(m_popupWindowCount - 1, 0);
    if (!hadDisabledOthers || !parent) return;
    for (int i = std::min(index, parent->ChildCount()) - 1; i >= _startChildIndex; --i) {
        Engine::GameObject* go = parent->GetChild(i)->GetGameObject();
        auto* below = go->GetComponent<UIElement>();
        if (!below || below == &element || !go->ActiveSelf() || below->Removed || below->IsClosing) continue;
        below->SetInteractable(true);
        if (below->HasDisabledOthers) break;
    }
}

UIElement* UIManager::GetUIElement(const std::string& elementName) const {
    auto it = _elementMap.find(elementName);
    if (it == _elementMap.end()) return nullptr;
    UIElement* element = it->second.Get();
    return element && !element->Removed ? element : nullptr;
}

void UIManager::OnActiveSceneChanged() {
    Engine::Transform* parent = _parentOfElements.Get();
    if (!parent) return;
    for (int i = _startChildIndex; i < parent->ChildCount(); ++i) {
        auto* element = parent->GetChild(i)->GetGameObject()->GetComponent<UIElement>();
        if (!element || element->LifeTime != UILifeTime::CurrentScene) continue;
        for (auto it = _elementMap.begin(); it != _elementMap.end(); ++it)
            if (it->second.Get() == element) {
                _elementMap.erase(it);
                break;
            }
        Engine::Object::Destroy(element->GetGameObject());
    }
}

void UIManager::OpenMessageBox(const std::string& title, const std::string& message, int responseMask,
                               Data::Enums::MessageBoxResponse backButtonResponse, OnMessageBoxCallback callback,
                               std::any userData, bool isError) {
    UIElement* element = OpenNew(&UIPrefabsConfig::MessageBoxWindow, "MessageBoxWindow", m_messageBoxLayer, true);
    auto* box = dynamic_cast<Helpers::MessageBoxWindow*>(element);
    if (!box) {
        if (element) {
            Engine::Log::Error("UI", "The message box template has no message box on its root");
            RemoveUIElement(element);
        }
        return;
    }
    box->SetTitle(title);
    box->SetMessage(message);
    box->SetButtonTypeMask(responseMask);
    box->OnClickedCallback = std::move(callback);
    box->UserData = std::move(userData);
    box->IsError = isError;
    box->BackButtonResponse = backButtonResponse;
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::MessageBoxEvent>(true, isError, responseMask));
}

void UIManager::CloseMessageBox(Helpers::MessageBoxWindow* box) {
    if (!box) return;
    RemoveUIElement(box);
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::MessageBoxEvent>(false, box->IsError,
                                                                                    box->ResponseMask()));
}

bool UIManager::IsOpen(const Engine::Handle<UIElement>& element) const {
    UIElement* found = element.Get();
    return found && !found->Removed && found->GetGameObject()->ActiveSelf();
}

Helpers::UIElement* UIManager::OpenSettingsWindow() {
    return OpenUnique(&UIPrefabsConfig::SettingsWindow, "SettingsWindow", m_popupWindowLayer);
}

void UIManager::OpenLobbyWindow() {
    CloseGameWindow();
    if (UIElement* lobby = OpenUnique(&UIPrefabsConfig::LobbyWindow, "LobbyWindow", 0)) _lobbyWindow = lobby;
    UpdateWeaponSelection();
}

void UIManager::CloseLobbyWindow() {
    RemoveUIElement(_weaponSelectionWindow.Get());
    _weaponSelectionWindow.Reset();
    DeactivateUIElement(_lobbyWindow.Get());
}

void UIManager::OpenGameWindow() {
    if (UIElement* game = OpenUnique(&UIPrefabsConfig::GameWindow, "GameWindow", 0)) _gameWindow = game;
}

void UIManager::CloseGameWindow() { DeactivateUIElement(_gameWindow.Get()); }

void UIManager::OpenRewardReceivedWindow(const Reward& reward) {
    UIElement* window = OpenNew(&UIPrefabsConfig::RewardReceivedWindow, "RewardReceivedWindow", 5);
    if (auto* role = dynamic_cast<UI::Windows::IRewardWindowRole*>(window)) role->SetReward(reward);
}

void UIManager::UpdateWeaponSelection() {
    if (!services.levelOffersWeapons || !services.levelOffersWeapons()) return;
    RemoveUIElement(Registered(&UIPrefabsConfig::WeaponSelectionWindow, "WeaponSelectionWindow"));
    if (UIElement* window = OpenNew(&UIPrefabsConfig::WeaponSelectionWindow, "WeaponSelectionWindow", 2))
        _weaponSelectionWindow = window;
}

void UIManager::DrawSwordWindowOpen() {
    if (auto* lobby = RoleOf<UI::Windows::ILobbyWindowRole>(_lobbyWindow)) lobby->DrawSwordWindowOpen();
}

void UIManager::DrawSwordWindowClose() {
    if (auto* lobby = RoleOf<UI::Windows::ILobbyWindowRole>(_lobbyWindow)) lobby->DrawSwordWindowClose();
}

void UIManager::UpdateToWeaponSelection() {
    if (auto* lobby = RoleOf<UI::Windows::ILobbyWindowRole>(_lobbyWindow)) lobby->UpdateToWeaponSelection();
}

bool UIManager::IsInWeaponSelection() const {
    UIElement* window = _weaponSelectionWindow.Get();
    return window && !window->Removed && !window->IsClosing;
}

bool UIManager::CanShowChestRoom() const {
    int needed = services.config ? services.config->m_numKeysForChestRoom : 3;
    return !IsOpen(_chestRoomWindow) && services.savedKeys && services.savedKeys() >= needed;
}

void UIManager::OnEvent(const BaseEvents::BaseEvent& baseEvent) {
    switch (baseEvent.id) {
        case BaseEvents::LoadingLevelEvent::ID:
            if (static_cast<const BaseEvents::LoadingLevelEvent&>(baseEvent).newSceneLoaded) {
                OpenLobbyWindow();
                Helpers::GameInterstitial::ShowNowOrNever("inter_level_start");
            }
            break;
        case BaseEvents::LevelCompletedEvent::ID:
            CloseGameWindow();
            _winScreenTimer.Start(services.config ? services.config->m_winScreenDelay : 0.0f);
            break;
        case BaseEvents::LevelFailedEvent::ID:
            CloseGameWindow();
            _loseScreenTimer.Start(services.config ? services.config->m_loseScreenDelay : 1.0f);
            break;
        default: break;
    }
}

void UIManager::Update() {
    if (!m_initialised) return;
    RunResultScreens();
}

void UIManager::RunResultScreens() {
    // Real time: slow motion or a paused game must not hold back the result screens
    _winScreenTimer.UpdateUnscaled();
    _loseScreenTimer.UpdateUnscaled();
    if (_loseScreenTimer.Elapsed()) {
        _loseScreenTimer.Stop();
        OpenUnique(&UIPrefabsConfig::LoseWindow, "LoseWindow", 0);
    }
    if (_winScreenTimer.Elapsed()) {
        _winScreenTimer.Stop();
        StartWinScreens();
    }
    if (!_pendingWinScreen) return;
    // Once per won level: a player who leaves the room with a full set of keys meets it again
    // after the next win, not at once
    if (!m_chestRoomVisited && !IsOpen(_keepSkinWindowWindow) && CanShowChestRoom()) OpenChestRoom();
    if (!IsOpen(_chestRoomWindow) && !IsOpen(_keepSkinWindowWindow)) {
        _pendingWinScreen = false;
        ShowWinScreen();
    }
}

void UIManager::StartWinScreens() {
    _pendingWinScreen = true;
    m_chestRoomVisited = false;
    int trySkin = services.trySkinIndex ? services.trySkinIndex() : -1;
    if (trySkin >= 0) {
        Reward reward{RewardType::Skin, 0, trySkin};
        if (services.canGiveReward && services.canGiveReward(reward)) {
            _keepSkinWindowWindow = OpenNew(&UIPrefabsConfig::KeepSkinWindow, "KeepSkinWindow", 0);
            if (auto* role = RoleOf<UI::Windows::IRewardWindowRole>(_keepSkinWindowWindow)) role->SetReward(reward);
        }
    } else if (CanShowChestRoom()) {
        OpenChestRoom();
    }
}

void UIManager::OpenChestRoom() {
    _chestRoomWindow = OpenNew(&UIPrefabsConfig::ChestRoomWindow, "ChestRoomWindow", 0);
    m_chestRoomVisited = true;
}

void UIManager::ShowWinScreen() {
    if (services.isBonusLevel && services.isBonusLevel()) {
        OpenUnique(&UIPrefabsConfig::BonusWinWindow, "BonusWinWindow", 0);
        return;
    }
    float progress = 0.0f;
    float prevProgress = 0.0f;
    int skin = services.nextSkinViaProgress ? services.nextSkinViaProgress(progress, prevProgress) : -1;
    std::optional<Reward> reward;
    if (skin >= 0) reward = Reward{RewardType::Skin, 0, skin};
    _winWindow = OpenUnique(&UIPrefabsConfig::WinWindow, "WinWindow", 0);
    if (auto* win = RoleOf<UI::Windows::IWinWindowRole>(_winWindow)) win->Create(reward, progress, prevProgress);
}

}  // namespace UI::Managers
