/*
 * Turns the flat list of commands into a tree and shows one level of it at a time as a column of
 * buttons. Awake builds the tree and listens to the activator, whose taps switch isEnabled; while
 * that is set, Update brings the buttons in line with currentItems every frame. A click therefore
 * only has to move currentItems or run a command, and the next Update does the rest. currentItems
 * points into allItems, so allItems must not change while the menu is in use.
 */
#include "cheats/CheatsMenuController.h"

#include <algorithm>

#include "cheats/CheatActivator.h"
#include "cheats/Cheats.h"
#include "cheats/CheatsMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Game::Debug {
namespace {

const CheatsMenuController::OneItem* Find(const std::vector<CheatsMenuController::OneItem>& items,
                                          const std::string& name) {
    for (const auto& item : items)
        if (item.Name == name) return &item;
    return nullptr;
}

// The end of the path counts as a last slash, which also ends the loop: "Menu/Test" is cut at 4
// and at 9, and start becomes 10, past the size. An empty path gives one empty name.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

}  // namespace

CheatsMenuController* CheatsMenuController::_instance = nullptr;

std::vector<CheatsMenuController::OneItem> CheatsMenuController::BuildTree(
    const std::vector<GameMenuCheatItem>& items) {
    std::vector<OneItem> root;
    for (const GameMenuCheatItem& command : items) {
        std::vector<OneItem>* list = &root;
        const std::vector<std::string> names = SplitPath(command.MenuItem);
        for (size_t i = 0; i < names.size(); ++i) {
            // Commands with a common beginning share its items: after "Menu/Test", the path
            // "Menu/Game/Add1000Coins" finds "Menu" and adds only "Game" and "Add1000Coins".
            auto it =
                std::find_if(list->begin(), list->end(), [&](const OneItem& item) { return item.Name == names[i]; });
            if (it == list->end()) {
                list->push_back({names[i], {}, nullptr});
                // Adding may move the list's storage, so the iterator is taken again before it is
                // used.
                it = list->end() - 1;
            }
            if (i + 1 == names.size()) it->Method = command.Method;
            list = &it->parents;
        }
    }
    return root;
}

void CheatsMenuController::Awake() {
    // One menu at a time: since the first lives through scene loads, a later one destroys itself
    // here, before it subscribes or builds anything.
    if (_instance && _instance != this) {
        m_isDuplicate = true;
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
    allItems = BuildTree(Cheats::Items());
    currentItems = &allItems;
    buttonsStorage.clear();
    if (CheatActivator* activator = cheatActivator.Get()) {
        // The listener holds a handle rather than this, so a tap that comes after the controller
        // is gone does nothing.
        Engine::Handle<CheatsMenuController> self(this);
        m_activatorListener = activator->OnClick().AddListener([self] {
            if (CheatsMenuController* controller = self.Get()) controller->OnActivatorClick();
        });
    }
}

void CheatsMenuController::OnDestroy() {
    // A duplicate never subscribed, so it has no listener to remove and _instance is not its own.
    if (m_isDuplicate) return;
    if (CheatActivator* activator = cheatActivator.Get()) activator->OnClick().RemoveListener(m_activatorListener);
    if (_instance == this) _instance = nullptr;
}

void CheatsMenuController::OnActivatorClick() {
    ++currentCount;
    if (currentCount == OpenCount) {
        isEnabled = true;
    } else if (currentCount > OpenCount) {
        isEnabled = false;
        currentCount = 0;
        // isEnabled is already false, so Update does not create the buttons again. currentItems is
        // kept for the next opening.
        ClearButtons();
    }
}

void CheatsMenuController::ClearButtons() {
    if (Engine::RectTransform* container = itemsContainer.Get())
        for (Engine::Transform* child : container->GetGameObject()->GetTransform()->Children())
            Engine::Object::Destroy(child->GetGameObject());
    buttonsStorage.clear();
}

void CheatsMenuController::Update() {
    if (!isEnabled || !itemsContainer) return;
    // Shown exactly when the list holds their item (the back button below any list but the
    // root); a button already as it should be is left alone, so nothing is redrawn
    const bool inSubmenu = currentItems != &allItems;
    // Buttons are stored by name alone, so items of the same name in different submenus share one
    // button. That works because a click looks its name up in the list current at that moment.
    for (auto& [name, button] : buttonsStorage) {
        Engine::GameObject* object = button.Get();
        const bool shown = Find(*currentItems, name) != nullptr || (inSubmenu && name == backButton);
        if (object && object->ActiveSelf() != shown) object->SetActive(shown);
    }

    float y = 0.0f;
    for (const OneItem& item : *currentItems) {
        Engine::GameObject* button = buttonsStorage[item.Name].Get();
        if (!button) {
            button = CreateButton(item.Name);
            buttonsStorage[item.Name] = Engine::Handle<Engine::GameObject>(button);
        }
        Place(button, y);
        // Rows go down by the height plus a gap of 10: at a height of 80 they lie at 0, -90, -180,
        // and the back button takes the row after the last item.
        y -= _height + 10.0f;
    }
    if (inSubmenu) {
        Engine::GameObject* back = buttonsStorage[backButton].Get();
        if (!back) {
            back = CreateButton(backButton);
            buttonsStorage[backButton] = Engine::Handle<Engine::GameObject>(back);
        }
        if (!back->ActiveSelf()) back->SetActive(true);
        Engine::Transform* transform = back->GetTransform();
        const auto& siblings = transform->Parent()->Children();
        // Moved only when it is not last already, so the order of the children is not touched
        // every frame.
        if (siblings.back() != transform) transform->SetAsLastSibling();
        Place(back, y);
    }
}

Engine::GameObject* CheatsMenuController::CreateButton(const std::string& name) {
    Engine::Handle<CheatsMenuController> self(this);
    return CreateCheatButton(itemsContainer->GetGameObject()->GetTransform(), name, {_width, _height}, [self, name] {
        if (CheatsMenuController* controller = self.Get()) controller->OnButtonClick(name);
    });
}

void CheatsMenuController::Place(Engine::GameObject* button, float y) const {
    if (auto* rect = button->GetComponent<Engine::RectTransform>()) {
        const glm::vec2 position(_left, y);
        if (rect->AnchoredPosition() != position) rect->SetAnchoredPosition(position);
    }
}

void CheatsMenuController::OnButtonClick(const std::string& name) {
    // Back leads straight to the root from any depth, not to the list one level up.
    if (name == backButton) {
        currentItems = &allItems;
        return;
    }
    const OneItem* item = Find(*currentItems, name);
    if (!item) return;
    // An item with children opens its submenu even if it has a Method; only a leaf runs its
    // command.
    if (!item->parents.empty()) currentItems = &item->parents;
    else if (item->Method) item->Method();
}

std::vector<std::string> CheatsMenuController::ShownButtons() const {
    std::vector<std::pair<float, std::string>> shown;
    if (!itemsContainer) return {};
    for (Engine::Transform* child : itemsContainer->GetGameObject()->GetTransform()->Children()) {
        Engine::GameObject* object = child->GetGameObject();
        // Destroyed buttons can still be among the children for a while, so they are left out
        // along with the hidden ones.
        if (!object->ActiveSelf() || object->IsDestroying()) continue;
        auto* rect = object->GetComponent<Engine::RectTransform>();
        auto* text = object->GetComponentInChildren<Engine::Text>();
        if (rect && text) shown.push_back({-rect->AnchoredPosition().y, text->GetText()});
    }
    // The key is minus y, so the topmost button has the smallest; buttons at equal height keep
    // their order as children.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& [y, name] : shown) names.push_back(std::move(name));
    return names;
}

}  // namespace Game::Debug
