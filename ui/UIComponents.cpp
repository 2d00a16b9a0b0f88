#include "ui/UIComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "ui/automation/UITree.h"
#include "ui/components/UIGridLayout.h"
#include "ui/components/UISafeArea.h"
#include "ui/components/UIWidgets.h"
#include "ui/managers/UIManager.h"
#include "ui/shop/HintSkinSelection.h"
#include "ui/shop/ShopWindow.h"
#include "ui/shop/UISkinElement.h"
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
    TypeRegistry::RegisterComponent<UI::Components::UIGridLayout>("UIGridLayout");
    TypeRegistry::RegisterComponent<Game::UI::Shop::HintSkinSelection>("HintSkinSelection");
    TypeRegistry::RegisterComponent<Game::UI::Shop::ShopWindow>("ShopWindow");
    TypeRegistry::RegisterComponent<Game::UI::Shop::UISkinElement>("UISkinElement");
    TypeRegistry::RegisterComponent<Helpers::UIReviewPrompt>("UIReviewPrompt");
}

}  // namespace UI
