#include "ui/UIComponents.h"

#include "engine/assets/TypeRegistry.h"
#include "ui/automation/UITree.h"
#include "ui/components/UISafeArea.h"
#include "ui/components/UIWidgets.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/SettingsWindow.h"

namespace UI {

void RegisterUIComponents() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<UI::Managers::UIManager>("UIManager");
    TypeRegistry::RegisterComponent<Helpers::UIWindow>("UIWindow");
    TypeRegistry::RegisterComponent<Helpers::MessageBoxWindow>("MessageBoxWindow");
    TypeRegistry::RegisterComponent<Helpers::UISafeArea>("UISafeArea");
    TypeRegistry::RegisterComponent<UI::Windows::SettingsWindow>("SettingsWindow");
    TypeRegistry::RegisterComponent<Helpers::CanvasAspectSetter>("CanvasAspectSetter");
    TypeRegistry::RegisterComponent<Helpers::UIMultipleImageButton>("UIMultipleImageButton");
    TypeRegistry::RegisterComponent<Helpers::UIMultipleImageButtonSettings>("UIMultipleImageButtonSettings");
    TypeRegistry::RegisterComponent<Helpers::UIHyperLinkButton>("UIHyperLinkButton");
    TypeRegistry::RegisterComponent<Helpers::ButtonSoundHandler>("ButtonSoundHandler");
    TypeRegistry::RegisterComponent<UI::Automation::UITreeDump>("UITreeDump");
}

}  // namespace UI
