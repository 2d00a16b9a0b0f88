#include "ui/UIComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "ui/automation/UITree.h"
#include "ui/components/AnimationTutorialOnTimer.h"
#include "ui/components/CurrencyDisplayManager.h"
#include "ui/components/CurrentLevelLabel.h"
#include "ui/components/GameRewardedAdButton.h"
#include "ui/components/LevelProgressBar.h"
#include "ui/components/LobbyTutorialsHandler.h"
#include "ui/components/LocationLevelsBar.h"
#include "ui/components/NoInternetLabel.h"
#include "ui/components/RVGenericSkinElement.h"
#include "ui/components/UICoinDisplay.h"
#include "ui/components/UIFlyerSpawner.h"
#include "ui/components/UIGridLayout.h"
#include "ui/components/UIHitFeedback.h"
#include "ui/components/UIKeyDisplay.h"
#include "ui/components/UILevelSkinIcon.h"
#include "ui/components/UIMoveToTarget.h"
#include "ui/components/UISafeArea.h"
#include "ui/components/UIWidgets.h"
#include "ui/managers/UIManager.h"
#include "ui/shop/HintSkinSelection.h"
#include "ui/shop/ShopWindow.h"
#include "ui/shop/UISkinElement.h"
#include "ui/windows/GameWindow.h"
#include "ui/windows/LobbyWindow.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/UIReviewPrompt.h"

namespace UI {

void RegisterUIComponents() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<UI::Managers::UIManager>("UIManager");
    TypeRegistry::RegisterComponent<Helpers::UIWindow>("UIWindow");
    TypeRegistry::RegisterComponent<Helpers::MessageBoxWindow>("MessageBoxWindow");
    TypeRegistry::RegisterComponent<Helpers::UISafeArea>("UISafeArea");
    TypeRegistry::RegisterComponent<Helpers::CanvasAspectSetter>("CanvasAspectSetter");
    TypeRegistry::RegisterComponent<Helpers::UIMultipleImageButton>("UIMultipleImageButton");
    TypeRegistry::RegisterComponent<Helpers::UIMultipleImageButtonSettings>("UIMultipleImageButtonSettings");
    TypeRegistry::RegisterComponent<Helpers::UIHyperLinkButton>("UIHyperLinkButton");
    TypeRegistry::RegisterComponent<Helpers::ButtonSoundHandler>("ButtonSoundHandler");
    TypeRegistry::RegisterComponent<UI::Automation::UITreeDump>("UITreeDump");
    TypeRegistry::RegisterComponent<Helpers::GameRewardedAdButton>("GameRewardedAdButton");
    TypeRegistry::RegisterComponent<UI::Components::NoInternetLabel>("NoInternetLabel");
    TypeRegistry::RegisterComponent<Game::UI::Shop::RVGenericSkinElement>("RVGenericSkinElement");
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
    TypeRegistry::RegisterComponent<UI::Components::UIGridLayout>("UIGridLayout");
    TypeRegistry::RegisterComponent<Game::UI::Shop::HintSkinSelection>("HintSkinSelection");
    TypeRegistry::RegisterComponent<Game::UI::Shop::ShopWindow>("ShopWindow");
    TypeRegistry::RegisterComponent<Game::UI::Shop::UISkinElement>("UISkinElement");
    TypeRegistry::RegisterComponent<Helpers::UIReviewPrompt>("UIReviewPrompt");
}

}  // namespace UI
