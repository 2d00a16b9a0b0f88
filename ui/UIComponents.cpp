
/*
 * Ties C++ component classes to the plain strings by which window templates refer to them. There
 * is one entry point, which makes a flat run of calls into the engine's TypeRegistry and keeps no
 * state of its own. Each call pairs a type, given as a template argument, with a handwritten name.
 * The includes above the function supply those types, so a component added here also needs the
 * header that declares it.
 */
#include "ui/UIComponents.h"
#include "engine/assets/TypeRegistry.h"
#include "ui/ads/OfflineAdScreen.h"
#include "ui/automation/UITree.h"
#include "ui/components/AnimationTutorialOnTimer.h"
#include "ui/components/CurrencyDisplayManager.h"
#include "ui/components/CurrentLevelLabel.h"
#include "ui/components/GameRewardedAdButton.h"
#include "ui/components/LevelProgressBar.h"
#include "ui/components/LobbyTutorialsHandler.h"
#include "ui/components/LocationLevelsBar.h"
#include "ui/components/NoInternetLabel.h"
#include "ui/components/NoThanksButton.h"
#include "ui/components/RVGenericSkinElement.h"
#include "ui/components/RewardDisplay.h"
#include "ui/components/UIChestElement.h"
#include "ui/components/UICoinDisplay.h"
#include "ui/components/UIFlyerSpawner.h"
#include "ui/components/UIGridLayout.h"
#include "ui/components/UIHitFeedback.h"
#include "ui/components/UIKeyDisplay.h"
#include "ui/components/UILevelSkinIcon.h"
#include "ui/components/UIMoveToTarget.h"
#include "ui/components/UISafeArea.h"
#include "ui/components/UIWeaponOption.h"
#include "ui/components/UIWidgets.h"
#include "ui/managers/UIManager.h"
#include "ui/shop/HintSkinSelection.h"
#include "ui/shop/ShopWindow.h"
#include "ui/shop/UISkinElement.h"
#include "ui/windows/BonusWinWindow.h"
#include "ui/windows/ChestRoomWindow.h"
#include "ui/windows/GameWindow.h"
#include "ui/windows/KeepSkinWindow.h"
#include "ui/windows/LobbyWindow.h"
#include "ui/windows/LoseWindow.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/RewardReceivedWindow.h"
#include "ui/windows/SettingsWindow.h"
#include "ui/windows/UIReviewPrompt.h"
#include "ui/windows/WeaponSelectionWindow.h"
#include "ui/windows/WinWindow.h"

namespace UI {

// Registration happens when this is called, not during static initialisation, so it has to run
// before a template that uses one of these names is loaded. No call uses the result of another,
// and the grouping is for the reader.
void RegisterUIComponents() {
    using Engine::TypeRegistry;
    // The string is the class name without its namespaces, here UIManager for
    // UI::Managers::UIManager. It is typed by hand and the compiler does not compare it with the
    // type, so renaming a class leaves the string as it was, and changing the string means
    // changing the templates that use it.
    TypeRegistry::RegisterComponent<UI::Managers::UIManager>("UIManager");
    // UIWindow has no include under its own name; its declaration arrives through one of the
    // headers above. The same holds for CanvasAspectSetter, the multiple-image button pair,
    // UIHyperLinkButton and ButtonSoundHandler.
    TypeRegistry::RegisterComponent<Helpers::UIWindow>("UIWindow");
    TypeRegistry::RegisterComponent<Helpers::MessageBoxWindow>("MessageBoxWindow");
    // OfflineAdScreen reports the banner's height to this class through a static setter, so the
    // two work together without holding a handle to each other.
    TypeRegistry::RegisterComponent<Helpers::UISafeArea>("UISafeArea");
    TypeRegistry::RegisterComponent<UI::Windows::SettingsWindow>("SettingsWindow");
    TypeRegistry::RegisterComponent<Helpers::CanvasAspectSetter>("CanvasAspectSetter");
    TypeRegistry::RegisterComponent<Helpers::UIMultipleImageButton>("UIMultipleImageButton");
    // The settings are a component type of their own, registered apart from the button, so a
    // template can name either.
    TypeRegistry::RegisterComponent<Helpers::UIMultipleImageButtonSettings>("UIMultipleImageButtonSettings");
    TypeRegistry::RegisterComponent<Helpers::UIHyperLinkButton>("UIHyperLinkButton");
    TypeRegistry::RegisterComponent<Helpers::ButtonSoundHandler>("ButtonSoundHandler");
    TypeRegistry::RegisterComponent<UI::Automation::UITreeDump>("UITreeDump");
    TypeRegistry::RegisterComponent<Helpers::GameRewardedAdButton>("GameRewardedAdButton");
    TypeRegistry::RegisterComponent<UI::Components::NoInternetLabel>("NoInternetLabel");
    // Game::UI::Shop is a different namespace from UI::Shop, so the leading Game is needed even
    // inside namespace UI. The registered name drops it, which means that short names have to stay
    // distinct across all the namespaces used here.
    TypeRegistry::RegisterComponent<Game::UI::Shop::RVGenericSkinElement>("RVGenericSkinElement");
    TypeRegistry::RegisterComponent<UI::Ads::OfflineAdScreen>("OfflineAdScreen");
    // The currency counters and their flyers
    TypeRegistry::RegisterComponent<Helpers::CurrencyDisplayManager>("CurrencyDisplayManager");
    TypeRegistry::RegisterComponent<UI::Components::UICoinDisplay>("UICoinDisplay");
    TypeRegistry::RegisterComponent<UI::Components::UIFlyerSpawner>("UIFlyerSpawner");
    TypeRegistry::RegisterComponent<UI::Components::UIHitFeedback>("UIHitFeedback");
    TypeRegistry::RegisterComponent<UI::Components::UIKeyDisplay>("UIKeyDisplay");
    TypeRegistry::RegisterComponent<UI::Components::UIMoveToTarget>("UIMoveToTarget");
    TypeRegistry::RegisterComponent<UI::Components::AnimationTutorialOnTimer>("AnimationTutorialOnTimer");
    TypeRegistry::RegisterComponent<UI::Components::CurrentLevelLabel>("CurrentLevelLabel");
    TypeRegistry::RegisterComponent<UI::Windows::GameWindow>("GameWindow");
    TypeRegistry::RegisterComponent<UI::Components::LevelProgressBar>("LevelProgressBar");
    TypeRegistry::RegisterComponent<UI::Windows::LobbyWindow>("LobbyWindow");
    TypeRegistry::RegisterComponent<UI::Components::LobbyTutorialsHandler>("LobbyTutorialsHandler");
    TypeRegistry::RegisterComponent<UI::Components::LocationLevelsBar>("LocationLevelsBar");
    TypeRegistry::RegisterComponent<UI::Components::UILevelSkinIcon>("UILevelSkinIcon");
    // The level's end and the offers
    TypeRegistry::RegisterComponent<Assets::Scripts::Game::BonusWinWindow>("BonusWinWindow");
    TypeRegistry::RegisterComponent<UI::Windows::ChestRoomWindow>("ChestRoomWindow");
    TypeRegistry::RegisterComponent<UI::Windows::KeepSkinWindow>("KeepSkinWindow");
    // Types under Assets::Scripts::Game follow the same naming rule, so this one is plain
    // "LoseWindow" to a template.
    TypeRegistry::RegisterComponent<Assets::Scripts::Game::LoseWindow>("LoseWindow");
    TypeRegistry::RegisterComponent<Assets::Scripts::Game::NoThanksButton>("NoThanksButton");
    TypeRegistry::RegisterComponent<Assets::Scripts::Game::RewardDisplay>("RewardDisplay");
    TypeRegistry::RegisterComponent<Assets::Scripts::Game::RewardReceivedWindow>("RewardReceivedWindow");
    TypeRegistry::RegisterComponent<UI::Components::UIChestElement>("UIChestElement");
    TypeRegistry::RegisterComponent<UI::Components::UIWeaponOption>("UIWeaponOption");
    TypeRegistry::RegisterComponent<UI::Windows::WeaponSelectionWindow>("WeaponSelectionWindow");
    TypeRegistry::RegisterComponent<Assets::Scripts::Game::WinWindow>("WinWindow");
    // From here on come a layout helper, the shop's types and the review prompt, which do not
    // belong to the group named above.
    TypeRegistry::RegisterComponent<UI::Components::UIGridLayout>("UIGridLayout");
    TypeRegistry::RegisterComponent<Game::UI::Shop::HintSkinSelection>("HintSkinSelection");
    TypeRegistry::RegisterComponent<Game::UI::Shop::ShopWindow>("ShopWindow");
    TypeRegistry::RegisterComponent<Game::UI::Shop::UISkinElement>("UISkinElement");
    TypeRegistry::RegisterComponent<Helpers::UIReviewPrompt>("UIReviewPrompt");
}

}  // namespace UI
