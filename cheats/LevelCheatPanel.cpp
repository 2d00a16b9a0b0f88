/*
 * Runs the level picker: finds it under the window manager, fills it with a grid of level buttons
 * and loads the level that is clicked. Show takes the levels from the prefab loader and passes
 * them to ShowLevels, which rebuilds the buttons if needed and activates the panel. The close
 * button is listened to only while the panel is active. LoadLevel writes the progress, hides the
 * panel and then waits for the loader.
 */
#include "cheats/LevelCheatPanel.h"

#include <algorithm>
#include <cmath>

#include "cheats/CheatsMenu.h"
#include "core/config/LevelData.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "flow/levels/LevelPrefabLoader.h"
#include "flow/managers/GameManager.h"
#include "ui/managers/UIManager.h"

namespace Game::Debug {

LevelCheatPanel* LevelCheatPanel::OfWindowManager() {
    ::UI::Managers::UIManager* windows = ::UI::Managers::UIManager::Instance();
    if (!windows) return nullptr;
    Engine::Canvas* canvas = windows->Canvas();
    Engine::GameObject* root = canvas ? canvas->GetGameObject() : windows->GetGameObject();
    // A hidden panel is an inactive object, so the search has to take in inactive ones, or Show
    // could not be reached from the menu.
    return root->GetComponentInChildren<LevelCheatPanel>(true);
}

void LevelCheatPanel::Awake() { GetGameObject()->SetActive(false); }

void LevelCheatPanel::OnEnable() {
    if (Engine::Button* button = hideButton.Get()) {
        Engine::Handle<LevelCheatPanel> self(this);
        m_hideListener = button->OnClick().AddListener([self] {
            if (LevelCheatPanel* panel = self.Get()) panel->Hide();
        });
    }
}

void LevelCheatPanel::OnDisable() {
    // Pairs with OnEnable: without it each showing would add one more listener to the close
    // button.
    if (Engine::Button* button = hideButton.Get()) button->OnClick().RemoveListener(m_hideListener);
}

void LevelCheatPanel::Show() {
    Levels::LevelPrefabLoader* loader = Managers::GameManager::LevelPrefabLoader();
    // Without a loader the panel still opens, with no level buttons.
    ShowLevels(loader ? loader->LevelsData() : std::vector<Data::Serializables::LevelData>{});
}

void LevelCheatPanel::ShowLevels(const std::vector<Data::Serializables::LevelData>& levels) {
    RebuildButtons(levels);
    GetGameObject()->SetActive(true);
    GetGameObject()->GetTransform()->SetAsLastSibling();
}

void LevelCheatPanel::Hide() { GetGameObject()->SetActive(false); }

void LevelCheatPanel::RebuildButtons(const std::vector<Data::Serializables::LevelData>& levels) {
    Engine::RectTransform* list = content.Get();
    if (!list) return;
    std::vector<std::string> names;
    for (const auto& level : levels) names.push_back(level.Name);
    // The same names in the same order keep the buttons already there, so reopening the panel
    // costs nothing; only names are compared.
    if (names == m_listed) return;
    m_listed = names;
    for (Engine::Transform* child : list->GetGameObject()->GetTransform()->Children())
        Engine::Object::Destroy(child->GetGameObject());

    // Three columns, the rows as tall as the list's height allows
    constexpr int kColumns = 3;
    constexpr float kGap = 12.0f;
    const glm::vec2 area = list->SizeDelta();
    // Seven levels need ceil(7 / 3) = 3 rows. At least one row is counted, so an empty list does
    // not divide by zero below.
    const int rows = std::max(1, int(std::ceil(float(names.size()) / float(kColumns))));
    const float width = (area.x - kGap * float(kColumns - 1)) / float(kColumns);
    // With a list 1560 tall, 12 rows would allow 119 and are held to 110, while 13 rows shrink to
    // about 108.9.
    const float height = std::min(110.0f, (area.y - kGap * float(rows - 1)) / float(rows));
    Engine::Handle<LevelCheatPanel> self(this);
    for (size_t i = 0; i < levels.size(); ++i) {
        const int index = int(i);
        Engine::GameObject* button =
            CreateLevelButton(list->GetGameObject()->GetTransform(), index, levels[i], {width, height}, [self, index] {
                if (LevelCheatPanel* panel = self.Get()) panel->LoadLevel(index);
            });
        auto* rect = button->GetComponent<Engine::RectTransform>();
        // Filled row by row: index 4 is column 1 of row 1, one step right and one step down.
        rect->SetAnchoredPosition({float(index % kColumns) * (width + kGap),
                                   -float(index / kColumns) * (height + kGap)});
    }
}

Engine::Task<void> LevelCheatPanel::LoadLevel(int i) {
    Managers::SaveDataManager* save = Managers::GameManager::GetSaveDataManager();
    Managers::GameManager* gameManager = Managers::GameManager::Instance();
    Levels::LevelPrefabLoader* loader = Managers::GameManager::LevelPrefabLoader();
    if (!save || !gameManager || !loader) co_return;
    save->Data().m_levelCount = i;
    Hide();
    // Asked for after m_levelCount is written, since the level to load follows from the new count
    // and is not taken from i directly.
    const int levelIndex = gameManager->CurrentLevelIndex();
    Engine::Task<void> load = loader->Load(levelIndex);
    co_await load;
    // The loader is looked up again because the wait may have outlasted the one used before it; no
    // member of the panel is used from here on.
    Levels::LevelPrefabLoader* placed = Managers::GameManager::LevelPrefabLoader();
    if (Engine::GameObject* level = placed ? placed->CurrentLevel() : nullptr)
        Engine::Log::Info("CHEATS",
                          "Level picker: placed \"" + level->Name() + "\" (index " + std::to_string(levelIndex) + ")");
}

}  // namespace Game::Debug
