/*
 * Builds the testers' menu and the level picker in code, object by object, and returns the
 * component that runs each. Small helpers place rectangles and labels, two button factories
 * combine them, and the two Build functions assemble the trees and fill the handles of the
 * controller and the panel. Those components find their buttons and lists only through these
 * handles.
 */
#include "cheats/CheatsMenu.h"

#include <utility>

#include "cheats/CanvasAspectSetter.h"
#include "cheats/CheatActivator.h"
#include "cheats/CheatsMenuController.h"
#include "cheats/LevelCheatPanel.h"
#include "core/config/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/components/UISafeArea.h"

namespace Game::Debug {
namespace {

constexpr int kMenuSortingOrder = 100;

// Anchors and pivot share the top left point, so position is the offset of the object's own top
// left corner, with y negative downwards: {40, -60} is 40 right and 60 down. As the anchors
// coincide, size is the real size.
Engine::RectTransform* TopLeft(Engine::GameObject* object, glm::vec2 position, glm::vec2 size) {
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// The anchors span the parent, so a zero size delta means exactly the parent's size.
Engine::RectTransform* Stretch(Engine::GameObject* object) {
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

Engine::Text* Label(Engine::Transform* parent, const std::string& text, float size) {
    Engine::GameObject* label = Engine::GameObject::Create("CheatLabel", parent);
    Stretch(label);
    auto* component = label->AddComponent<Engine::Text>();
    // The settings are read, changed and set back, so the fields not named here keep the
    // component's own values.
    Engine::TextSettings settings = component->Settings();
    settings.font = kCheatFont;
    settings.fontSize = size;
    settings.alignH = Engine::TextAlignH::Center;
    settings.alignV = Engine::TextAlignV::Middle;
    component->SetSettings(settings);
    component->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // The label covers its whole parent, so it must not take raycasts, or it would catch the
    // clicks meant for the button under it.
    component->SetRaycastTarget(false);
    component->SetText(text);
    return component;
}

// Returns null for a normal level and leaves color as it was, so the caller uses color only
// together with a sprite.
const char* IconSprite(Data::Enums::LevelIcon icon, Engine::Color& color) {
    switch (icon) {
        case Data::Enums::LevelIcon::Bonus: color = Engine::Color(1.0f, 0.78f, 0.1f, 1.0f); return "ui/UiAtlas#Star";
        case Data::Enums::LevelIcon::Boss: color = Engine::Color(0.85f, 0.15f, 0.15f, 1.0f); return "ui/UiAtlas#Circle";
        case Data::Enums::LevelIcon::WeaponAbility:
            color = Engine::Color(0.2f, 0.45f, 0.9f, 1.0f);
            return "ui/UiAtlas#ButtonRound";
        case Data::Enums::LevelIcon::Normal: break;
    }
    return nullptr;
}

}  // namespace

Engine::GameObject* CreateCheatButton(Engine::Transform* parent, const std::string& label, glm::vec2 size,
                                      std::function<void()> onClick) {
    Engine::GameObject* button = Engine::GameObject::Create("CheatButton", parent);
    TopLeft(button, {0.0f, 0.0f}, size);
    button->AddComponent<Engine::UiImage>()->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.7f));
    button->AddComponent<Engine::Button>()->OnClick().AddListener(std::move(onClick));
    Label(button->GetTransform(), label, 22.0f);
    return button;
}

Engine::GameObject* CreateLevelButton(Engine::Transform* parent, int levelIndex,
                                      const Data::Serializables::LevelData& level, glm::vec2 size,
                                      std::function<void()> onClick) {
    Engine::GameObject* button = Engine::GameObject::Create("LevelButton", parent);
    TopLeft(button, {0.0f, 0.0f}, size);
    button->AddComponent<Engine::UiImage>()->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.85f));
    button->AddComponent<Engine::Button>()->OnClick().AddListener(std::move(onClick));
    // The icon of a special level at the left, the text in the rest
    const float side = size.y * 0.6f;
    Engine::Color color;
    const char* sprite = IconSprite(level.Icon, color);
    if (sprite) {
        Engine::GameObject* icon = Engine::GameObject::Create("LevelIcon", button->GetTransform());
        // Centred vertically: at a height of 110 the side is 66 and the icon's top lies (110 - 66)
        // / 2 = 22 below the button's.
        TopLeft(icon, {10.0f, -(size.y - side) / 2.0f}, {side, side});
        auto* image = icon->AddComponent<Engine::UiImage>();
        image->SetSprite(sprite);
        image->SetPreserveAspect(true);
        image->SetColor(color);
        image->SetRaycastTarget(false);
    }
    Engine::Text* text = Label(button->GetTransform(), std::to_string(levelIndex + 1) + "  " + level.Name, 26.0f);
    // Moves the label's left edge past the icon. With a side of 66 the icon ends at 76 and the
    // label starts at 82, so the text is centred in what is left.
    if (sprite) text->GetComponent<Engine::RectTransform>()->SetOffsetMin({side + 16.0f, 0.0f});
    return button;
}

CheatsMenuController* BuildCheatsMenu() {
    CheatsMenuController* controller = nullptr;
    Engine::World::ConstructionScope scope;
    Engine::GameObject* root = Engine::GameObject::Create("CheatsCanvas");
    auto* rootRect = root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(kMenuSortingOrder);
    root->AddComponent<Engine::CanvasScaler>();
    root->AddComponent<CanvasAspectSetter>();

    // An invisible corner that counts the taps in it
    Engine::GameObject* corner = Engine::GameObject::Create("CheatActivator", root->GetTransform());
    TopLeft(corner, {0.0f, 0.0f}, {kActivatorSize, kActivatorSize});
    auto* activator = corner->AddComponent<CheatActivator>();

    Engine::GameObject* items = Engine::GameObject::Create("CheatItems", root->GetTransform());
    // Starts 10 units below the corner, at y = -160. A zero size is enough because the buttons
    // hang from its top left point and bring their own size.
    auto* itemsRect = TopLeft(items, {0.0f, -(kActivatorSize + 10.0f)}, {0.0f, 0.0f});

    controller = root->AddComponent<CheatsMenuController>();
    // The controller's Awake subscribes through cheatActivator and skips that when the handle is
    // empty, so the handles have to be filled before Awake runs.
    controller->itemsContainer = Engine::Handle<Engine::RectTransform>(itemsRect);
    controller->cheatActivator = Engine::Handle<CheatActivator>(activator);
    controller->canvasTransform = Engine::Handle<Engine::RectTransform>(rootRect);
    return controller;
}

LevelCheatPanel* BuildLevelCheatPanel(Engine::Transform* canvas) {
    Engine::World::ConstructionScope scope;
    Engine::GameObject* panel = Engine::GameObject::Create("LevelCheatPanel", canvas);
    Stretch(panel);
    // Over the game and its windows, and taking their taps
    panel->AddComponent<Engine::UiImage>()->SetColor(Engine::Color(0.05f, 0.05f, 0.08f, 0.85f));
    // What it holds stays clear of a notch and a home bar
    Engine::GameObject* area = Engine::GameObject::Create("SafeArea", panel->GetTransform());
    Stretch(area);
    area->AddComponent<Helpers::UISafeArea>();

    Engine::GameObject* title = Engine::GameObject::Create("Title", area->GetTransform());
    TopLeft(title, {40.0f, -60.0f}, {700.0f, 100.0f});
    auto* titleText = title->AddComponent<Engine::Text>();
    Engine::TextSettings settings = titleText->Settings();
    settings.font = kCheatFont;
    settings.fontSize = 56.0f;
    settings.alignH = Engine::TextAlignH::Left;
    titleText->SetSettings(settings);
    titleText->SetRaycastTarget(false);
    titleText->SetText("Levels");

    // The handler given here is empty; the one that hides the panel is added by
    // LevelCheatPanel::OnEnable through hideButton.
    Engine::GameObject* hide = CreateCheatButton(area->GetTransform(), "Close", {260.0f, 80.0f}, [] {});
    auto* hideRect = hide->GetComponent<Engine::RectTransform>();
    // The factory anchors its buttons at the top left. This one is moved to the top right, its
    // pivot too, so the position below is an inset of 40 from the right edge and 70 from the top.
    hideRect->SetAnchorMin({1.0f, 1.0f});
    hideRect->SetAnchorMax({1.0f, 1.0f});
    hideRect->SetPivot({1.0f, 1.0f});
    hideRect->SetAnchoredPosition({-40.0f, -70.0f});

    Engine::GameObject* content = Engine::GameObject::Create("Content", area->GetTransform());
    auto* contentRect = content->AddComponent<Engine::RectTransform>();
    contentRect->SetAnchorMin({0.5f, 1.0f});
    contentRect->SetAnchorMax({0.5f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetAnchoredPosition({0.0f, -200.0f});
    // The anchors are one point, so this is the real size of the list. RebuildButtons reads it
    // back to work out the width and height of the level buttons.
    contentRect->SetSizeDelta({1000.0f, 1560.0f});

    auto* picker = panel->AddComponent<LevelCheatPanel>();
    picker->hideButton = Engine::Handle<Engine::Button>(hide->GetComponent<Engine::Button>());
    picker->content = Engine::Handle<Engine::RectTransform>(contentRect);
    return picker;
}

}  // namespace Game::Debug
