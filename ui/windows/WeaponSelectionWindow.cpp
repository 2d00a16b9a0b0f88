/*
 * Shows the offered weapons as a row of tiles and, after a watched video, picks one by roulette
 * and equips it. OnEnable builds the tiles and starts a highlight that Update moves along them.
 * Starting the video sets m_videoPending; OnRVClosed turns a watched one into m_pendingRoutine,
 * and the next Update starts the Roulette coroutine, which saves the weapon and removes the
 * window. CloseAction is refused while m_videoPending or m_receivedReward is set, so the player
 * cannot close the window between the video and its prize.
 */
#include "ui/windows/WeaponSelectionWindow.h"

#include <algorithm>

#include "common/extensions/EngineExtensions.h"
#include "core/config/GameConfig.h"
#include "core/save/SaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/levels/LevelManager.h"
#include "flow/managers/Services.h"
#include "ui/components/IRewardedAdButton.h"
#include "ui/components/UIWeaponOption.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/GameAccess.h"

namespace UI::Windows {

using Data::Enums::WeaponType;
using Game::Levels::WeaponOption;

namespace {

// Without a configuration or a source for the current level the answer is false, and the knife is
// then treated like any other weapon.
bool IsLaserLevel() {
    const Data::Configs::GameConfig* config = Config();
    auto& services = Game::Managers::Services::Current();
    if (!config || !services.currentLevelIndex) return false;
    int level = services.currentLevelIndex();
    const auto& listed = config->LevelIndexesToSelectLaserAsAbility;
    return std::find(listed.begin(), listed.end(), level) != listed.end();
}

}  // namespace

void WeaponSelectionWindow::Describe(Engine::FieldList<WeaponSelectionWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("m_elementPrefab", &WeaponSelectionWindow::m_elementPrefab).Required();
    f.Field("m_elementsParent", &WeaponSelectionWindow::m_elementsParent).Required();
    f.Field("m_rvUnlockRandom", &WeaponSelectionWindow::m_rvUnlockRandom);
    f.Field("m_buttonClose", &WeaponSelectionWindow::m_buttonClose);
    f.Field("cooldown", &WeaponSelectionWindow::cooldown);
}

// Computes the stop without tiles or waiting, following the same rules as the Roulette coroutine;
// a change to one must be made in the other. Returns -1 when there are no options.
int WeaponSelectionWindow::RouletteStop(const std::vector<WeaponOption>& options, int steps, bool laserLevel) {
    const int count = int(options.size());
    if (count == 0) return -1;
    // Starting before the first option makes step 1 land on index 0. With 3 options, the sword
    // first, 19 steps end on index 0, and the sword check moves that on to 1.
    int idx = -1;
    for (int i = 0; i < steps; ++i) idx = (idx + 1) % count;
    // Zero or negative steps leave the loop untouched, so the first option is taken.
    if (idx < 0) idx = 0;
    if (options[size_t(idx)].type == WeaponType::Sword) idx = (idx + 1) % count;
    // Looks at the option the sword check may just have moved to, so both checks together can add
    // two steps.
    if (options[size_t(idx)].type == WeaponType::ThrowingKnife && laserLevel) idx = (idx + 1) % count;
    return idx;
}

Helpers::IRewardedAdButton* WeaponSelectionWindow::VideoButton() const {
    return RewardedButtonOn(m_rvUnlockRandom.Get());
}

void WeaponSelectionWindow::Awake() {
    UIWindow::Awake();
    // The callbacks may fire after the window is gone; the handle then yields null and they do
    // nothing.
    Engine::Handle<WeaponSelectionWindow> self = this;
    if (Helpers::IRewardedAdButton* video = VideoButton())
        video->Create(
            [self] {
                WeaponSelectionWindow* window = self.Get();
                if (!window) return;
                // Must be set here, as OnRVClosed ignores a result when no video is pending.
                window->m_videoPending = true;
                window->SetButtonsInteractable(false);
            },
            [self](bool watched) {
                if (WeaponSelectionWindow* window = self.Get()) window->OnRVClosed(watched);
            });
    if (Engine::Button* close = m_buttonClose.Get())
        Helpers::EngineExtensions::AddListener(*close, [self] {
            if (WeaponSelectionWindow* window = self.Get()) window->CloseAction();
        });
}

void WeaponSelectionWindow::OnEnable() {
    UIWindow::OnEnable();
    // Undoes the lock from OnDisable or from an earlier close.
    SetButtonsInteractable(true);
    m_receivedReward = false;
    m_pendingRoutine = false;
    m_videoPending = false;
    auto* level = Game::Levels::LevelManager::Instance();
    Show(m_rvUnlockRandom.Get(), true);
    // Without a level manager the list is empty: no tiles are made and the highlight in Update
    // stays idle.
    ShowOptions(level ? level->WeaponOptions() : std::vector<WeaponOption>{});
    m_previewHighlight = true;
    // With no time left on the counter, the first Update highlights tile 0 at once instead of
    // after a full cooldown.
    m_time = 0.0f;
    m_highlightIndex = 0;
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->DrawSwordWindowOpen();
}

void WeaponSelectionWindow::OnDisable() {
    UIWindow::OnDisable();
    StopAttractCycle();
    SetButtonsInteractable(false);
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->DrawSwordWindowClose();
}

void WeaponSelectionWindow::ShowOptions(const std::vector<WeaponOption>& options) {
    m_weaponOptions = options;
    CreateTiles();
}

void WeaponSelectionWindow::CreateTiles() {
    // The old tiles go first, so a failure further down leaves an empty row rather than tiles of
    // the previous options.
    ClearTiles();
    Engine::Transform* parent = m_elementsParent.Get();
    if (!parent || !m_elementPrefab.IsSet()) return;
    Engine::DataReport report;
    auto prefab = Engine::Assets::LoadTemplate(m_elementPrefab.address, report);
    if (!prefab) {
        report.Log("UI");
        return;
    }
    for (const WeaponOption& option : m_weaponOptions) {
        Engine::GameObject* tile = prefab->Instantiate(parent);
        auto* element = tile ? tile->GetComponent<Components::UIWeaponOption>() : nullptr;
        if (!element) {
            Engine::Log::Error("UI", "The weapon tile \"" + m_elementPrefab.address + "\" has no UIWeaponOption");
            // A tile without the component could be neither filled nor highlighted, so the copy is
            // removed instead of staying in the row as a blank.
            if (tile) Engine::Object::Destroy(tile);
            continue;
        }
        element->Create(option);
        element->SetHighlighted(false);
        m_elements.push_back(element);
    }
    // The tiles share the container's width evenly, in order
    auto* row = parent->GetGameObject()->GetComponent<Engine::RectTransform>();
    float width = row ? row->GetRect().width : 0.0f;
    // The check avoids dividing by zero without tiles. For a width of 600 and 3 tiles the slot is
    // 200, and the tiles are centred at x = -200, 0 and 200; their height is left as it was.
    float slot = m_elements.empty() ? 0.0f : width / float(m_elements.size());
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (auto* rect = m_elements[i]->GetGameObject()->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({-width * 0.5f + slot * (float(i) + 0.5f), rect->AnchoredPosition().y});
}

void WeaponSelectionWindow::ClearTiles() {
    for (const auto& element : m_elements)
        if (Components::UIWeaponOption* tile = element.Get()) Engine::Object::Destroy(tile->GetGameObject());
    m_elements.clear();
}

void WeaponSelectionWindow::StopAttractCycle() {
    // Only stops the walking: a tile already lit stays lit until the next call to Highlight.
    m_previewHighlight = false;
    m_time = 0.0f;
    m_highlightIndex = 0;
}

// Lights one tile and darkens the others. An index that matches no tile, such as -1, darkens them
// all.
void WeaponSelectionWindow::Highlight(int index) {
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (Components::UIWeaponOption* tile = m_elements[i].Get()) tile->SetHighlighted(int(i) == index);
}

void WeaponSelectionWindow::SetButtonsInteractable(bool interactable) {
    if (Helpers::IRewardedAdButton* video = VideoButton()) video->SetInteractable(interactable);
    if (Engine::Button* close = m_buttonClose.Get()) close->SetInteractable(interactable);
}

void WeaponSelectionWindow::Update() {
    UIWindow::Update();
    // Covers a video that ended without reporting back: it counts as not watched, which unlocks
    // the buttons again.
    if (m_videoPending && !VideoOnItsWay(m_rvUnlockRandom.Get())) OnRVClosed(false);
    if (m_previewHighlight && !m_elements.empty()) {
        m_time -= Engine::Time::DeltaTime();
        if (m_time <= 0.0f) {
            m_time = cooldown;
            Highlight(m_highlightIndex);
            // Moved on right after use, so m_highlightIndex names the tile to come; after the last
            // tile it wraps to 0.
            m_highlightIndex = (m_highlightIndex + 1) % int(m_elements.size());
        }
    }
    if (Engine::Input::BackPressed()) CloseAction();
    // Overrides on each update what SetButtonsInteractable last gave the video button. The close
    // button is not refreshed here and keeps its last state.
    if (Helpers::IRewardedAdButton* video = VideoButton()) video->SetInteractable(!m_receivedReward && !m_videoPending);
    if (m_pendingRoutine) {
        // Cleared before the start, so one reward starts one roulette.
        m_pendingRoutine = false;
        StartRoulette();
    }
}

void WeaponSelectionWindow::CloseAction() {
    // Applies to the back key as well as the button, since both come through here.
    if (m_receivedReward || m_videoPending) return;
    SetButtonsInteractable(false);
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->RemoveUIElement(this);
}

void WeaponSelectionWindow::OnRVClosed(bool watched) {
    // A result can come from the button's callback and from the check in Update; the first one
    // clears the flag and the later one is ignored.
    if (!m_videoPending) return;
    m_videoPending = false;
    if (!watched) {
        SetButtonsInteractable(true);
        return;
    }
    // The buttons stay locked from here, since the roulette removes the window itself when it is
    // done.
    SetButtonsInteractable(false);
    if (!m_receivedReward) {
        m_receivedReward = true;
        m_pendingRoutine = true;
    }
}

void WeaponSelectionWindow::StartRoulette(int steps) {
    if (m_rouletteRunning) return;
    // Also set for a direct call that had no video, so the window cannot be closed by hand during
    // that run either.
    m_receivedReward = true;
    // The upper bound of the range is exclusive, hence the + 1 that lets 22 come up.
    if (steps < 0) steps = Engine::Random::Range(kRouletteMinSteps, kRouletteMaxSteps + 1);
    Engine::Routines::Start(this, Roulette(steps));
}

Engine::Routine WeaponSelectionWindow::Roulette(int steps) {
    m_rouletteRunning = true;
    StopAttractCycle();
    const int count = int(m_elements.size());
    if (count == 0 || m_weaponOptions.empty()) {
        m_rouletteRunning = false;
        co_return;
    }
    // One before the first tile, so the first step lights tile 0.
    int idx = -1;
    // Captures idx by reference, so each call gives the weapon at the current stop.
    auto type = [&] { return m_weaponOptions[size_t(idx) % m_weaponOptions.size()].type; };
    // The steps, then one more past the sword and, on the laser levels, one more past the knife
    int extra = 0;
    // Each check is made once, so a run gets at most two extra steps.
    bool swordChecked = false;
    bool knifeChecked = false;
    // The limit is read again on every pass, so raising extra in the body makes the highlight walk
    // on. With 3 tiles, the sword first, and 19 steps, the pass i = 18 stops on tile 0, extra
    // becomes 1, and the pass i = 19 ends on tile 1.
    for (int i = 0; i < steps + extra; ++i) {
        idx = (idx + 1) % count;
        Highlight(idx);
        PlaySound("weapon_selection_tick");
        co_await Engine::WaitForSeconds{kRouletteStep};
        // The weapon matters only on the last planned step; earlier ones just pass over it.
        if (i + 1 < steps + extra) continue;
        if (!swordChecked) {
            swordChecked = true;
            if (type() == WeaponType::Sword) {
                ++extra;
                // Takes the extra step before the knife check, which must look at the tile the
                // highlight ends up on.
                continue;
            }
        }
        if (!knifeChecked) {
            knifeChecked = true;
            if (type() == WeaponType::ThrowingKnife && IsLaserLevel()) ++extra;
        }
    }

    PlaySound("weapon_selection_end");
    Highlight(-1);
    co_await Engine::WaitForSeconds{kRouletteStep};
    // Even counts light the tile and odd ones clear it, so the ninth pass leaves it lit. It has no
    // wait of its own, as the full second below follows directly.
    for (int blink = 0; blink < 9; ++blink) {
        Highlight(blink % 2 == 0 ? idx : -1);
        if (blink < 8) co_await Engine::WaitForSeconds{kRouletteStep};
    }
    co_await Engine::WaitForSeconds{1.0f};

    if (auto* save = SaveData()) {
        // Nothing is equipped until the blinking is over; a coroutine that ends earlier leaves the
        // saved weapon unchanged.
        save->Data().m_equippedWeaponType = type();
        save->Save();
    }
    m_rouletteRunning = false;
    if (auto* manager = UI::Managers::UIManager::Instance()) {
        // Told after the save, so the new weapon is already in the save data when the manager
        // reacts.
        manager->UpdateToWeaponSelection();
        // Goes to the manager directly because CloseAction would refuse: m_receivedReward is still
        // set.
        manager->RemoveUIElement(this);
    }
}

}  // namespace UI::Windows
