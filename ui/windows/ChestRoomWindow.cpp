/*
 * Runs a room of chests that are opened with keys from the save. Each showing deals the rewards
 * anew in SetUpChests: at most one sword or other skin, and coins for the remaining chests.
 * OnClickedOpen spends a key, pays the chest's reward and saves. When the keys run out, the close
 * button appears after a delay and a video can refill them through OnRVClosed. Update redraws the
 * keys and handles the back key, and m_left lets the room close just once per showing.
 */
#include "ui/windows/ChestRoomWindow.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/EventManager.h"
#include "core/config/GameConfig.h"
#include "core/config/SkinData.h"
#include "core/events/ProgressionEvents.h"
#include "core/save/SaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/UiImage.h"
#include "ui/components/IRewardedAdButton.h"
#include "ui/components/NoThanksButton.h"
#include "ui/components/UIChestElement.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/GameAccess.h"

namespace UI::Windows {

using Assets::Scripts::Game::Reward;
using Assets::Scripts::Game::RewardType;

namespace {
constexpr int kSwordCategory = 1;
}  // namespace

void ChestRoomWindow::Describe(Engine::FieldList<ChestRoomWindow>& f) {
    f.Inherit<Helpers::UIWindow>();
    f.Field("m_chestElements", &ChestRoomWindow::m_chestElements).Required();
    f.Field("m_keys", &ChestRoomWindow::m_keys);
    f.Field("closeButton", &ChestRoomWindow::closeButton).Required();
    f.Field("m_rvButtonGetKeys", &ChestRoomWindow::m_rvButtonGetKeys);
    f.Field("m_imgTopPrice", &ChestRoomWindow::m_imgTopPrice);
    f.Field("m_imgTopPriceSword", &ChestRoomWindow::m_imgTopPriceSword);
    f.Field("m_objTopPrice", &ChestRoomWindow::m_objTopPrice);
    f.Field("m_objAllSkinsUnlocked", &ChestRoomWindow::m_objAllSkinsUnlocked);
}

Helpers::IRewardedAdButton* ChestRoomWindow::RefillButton() const { return RewardedButtonOn(m_rvButtonGetKeys.Get()); }

// Without save data the count is 0, which leaves the chests shut.
int64_t ChestRoomWindow::Keys() const {
    auto* save = SaveData();
    return save ? save->Data().m_keys : 0;
}

void ChestRoomWindow::Awake() {
    UIWindow::Awake();
    Engine::Handle<ChestRoomWindow> self = this;
    if (Helpers::IRewardedAdButton* refill = RefillButton())
        refill->Create(
            [self] {
                ChestRoomWindow* room = self.Get();
                if (!room) return;
                // Marks the close report as expected. The close button is hidden meanwhile, and
                // OnRVClosed decides whether it returns.
                room->m_videoPending = true;
                if (auto* close = room->closeButton.Get()) close->Hide();
            },
            [self](bool watched) {
                if (ChestRoomWindow* room = self.Get()) room->OnRVClosed(watched);
            });
}

void ChestRoomWindow::OnEnable() {
    UIWindow::OnEnable();
    m_openedChestIndices.clear();
    m_left = false;
    m_videoPending = false;
    if (auto* close = closeButton.Get()) {
        // This runs on each showing, so the previous listener goes first; otherwise they would
        // pile up and one press would call OnClickedClose several times.
        if (m_closeListener) close->RemoveListener(m_closeListener);
        Engine::Handle<ChestRoomWindow> self = this;
        m_closeListener = close->AddListener([self] {
            if (ChestRoomWindow* room = self.Get()) room->OnClickedClose();
        });
        close->Hide();
    }
    SetUpChests();
    Refresh();
}

void ChestRoomWindow::SetUpChests() {
    const int count = int(m_chestElements.size());
    // The chest that will hold the skin, if there is one. The max keeps the range from being empty
    // in a room without chests.
    const int skinChest = Engine::Random::Range(0, std::max(count, 1));
    auto* save = SaveData();
    std::optional<Reward> skin = save ? save->GetRandomSwordSkinReward() : std::nullopt;
    const Data::Configs::GameConfig* config = Config();
    std::vector<int> coins = config ? config->m_chestRewardCoinValues : std::vector<int>{};
    // Coins are drawn without putting them back, so there must be a value for every chest. This
    // holds even when a skin fills one of them: 9 chests need 9 values although 8 would be drawn.
    if (int(coins.size()) < count) {
        Engine::Log::Error("UI", "too less chest reward coin values configured!");
        return;
    }
    Engine::Handle<ChestRoomWindow> self = this;
    for (int i = 0; i < count; ++i) {
        Components::UIChestElement* chest = m_chestElements[size_t(i)].Get();
        Reward reward;
        if (skin && i == skinChest) {
            reward = *skin;
        } else {
            int pick = Engine::Random::Range(0, int(coins.size()));
            reward = Reward{RewardType::Coins, coins[size_t(pick)], -1};
            // A drawn value leaves the local copy, so each configured entry is used at most once.
            // From {10, 20, 30}, picking index 1 leaves {10, 30} for the next chest. The
            // configuration itself stays untouched.
            coins.erase(coins.begin() + pick);
        }
        if (chest)
            chest->Create(i, reward, [self](Components::UIChestElement& opened) {
                if (ChestRoomWindow* room = self.Get()) room->OnClickedOpen(opened);
            });
    }
    Show(m_objTopPrice.Get(), skin.has_value());
    Show(m_objAllSkinsUnlocked.Get(), !skin.has_value());
    if (!skin) return;
    // A skin whose data is not found is treated as a non-sword and uses the general picture.
    const Data::Serializables::SkinData* data = SkinDataOf(skin->skinIndex);
    bool sword = data && data->m_category == kSwordCategory;
    Engine::UiImage* shown = sword ? m_imgTopPriceSword.Get() : m_imgTopPrice.Get();
    Engine::UiImage* other = sword ? m_imgTopPrice.Get() : m_imgTopPriceSword.Get();
    // The room may have shown the other kind last time, so the unused picture is hidden
    // explicitly.
    if (other) Show(other->GetGameObject(), false);
    if (shown) {
        Show(shown->GetGameObject(), true);
        shown->SetSprite(SkinIcon(skin->skinIndex, 1));
    }
}

// Also true for a room without chests, since 0 >= 0; the refill button then stays hidden.
bool ChestRoomWindow::AllChestsOpen() const { return m_openedChestIndices.size() >= m_chestElements.size(); }

void ChestRoomWindow::Refresh() {
    int64_t keys = Keys();
    // The refill is offered only with no keys left and something still to open.
    Show(m_rvButtonGetKeys.Get(), keys == 0 && !AllChestsOpen());
    // Shows as many key icons as there are keys: 2 keys light icons 0 and 1. Keys beyond the
    // number of icons are not drawn.
    for (size_t i = 0; i < m_keys.size(); ++i) Show(m_keys[i].Get(), int64_t(i) < keys);
}

void ChestRoomWindow::Update() {
    UIWindow::Update();
    // A video that is no longer on its way without a close report counts as not watched, which
    // lets the close button come back.
    if (m_videoPending && !VideoOnItsWay(m_rvButtonGetKeys.Get())) OnRVClosed(false);
    Refresh();
    if (Engine::Input::BackPressed()) OnClickedClose();
}

void ChestRoomWindow::OnClickedOpen(Components::UIChestElement& chest) {
    int64_t keys = Keys();
    bool isOpen = std::find(m_openedChestIndices.begin(), m_openedChestIndices.end(), chest.Index()) !=
                  m_openedChestIndices.end();
    auto* save = SaveData();
    // Everything is checked before anything changes, so a refused click costs no key and only
    // plays the error sound.
    if (m_left || AllChestsOpen() || keys <= 0 || isOpen || chest.Opened() || !save) {
        PlaySound("button_click_error");
        return;
    }
    PlaySound("button_click");
    // The chest is marked open and listed before the payment, so another click on it is refused.
    // Key and reward are both booked before the one Save, so the stored state has both changes.
    chest.SetOpened(true);
    m_openedChestIndices.push_back(chest.Index());
    save->AddKeys(-1, 0.0f);
    save->GiveReward(chest.GetReward(), kUnlockSource, 0.0f);
    save->Save();
    Helpers::EventManager::QueueEvent(std::make_unique<BaseEvents::ChestOpenedEvent>(chest.Index()));
    // Reads the count again after the reward. While keys remain, the close button stays hidden.
    if (Keys() <= 0)
        if (auto* close = closeButton.Get()) close->Show(kCloseButtonDelay);
}

void ChestRoomWindow::OnRVClosed(bool watched) {
    // Only the close of a video the room asked for, once
    if (!m_videoPending) return;
    m_videoPending = false;
    auto* save = SaveData();
    if (watched && save) {
        const Data::Configs::GameConfig* config = Config();
        // Falls back to 3 keys without a configuration.
        save->AddKeys(config ? config->m_numKeysForChestRoom : 3, 0.0f);
        save->Save();
    }
    auto* close = closeButton.Get();
    if (!close) return;
    // Goes by the resulting count, not by `watched`: with 0 keys after an aborted video the player
    // gets the close button, with 3 after a refill it stays away until they are spent.
    if (Keys() > 0) close->Hide();
    else close->Show(kCloseButtonDelay);
}

void ChestRoomWindow::OnClickedClose() {
    if (m_left) return;
    // Set first, so a second press or the back key cannot remove the window again, and
    // OnClickedOpen refuses clicks from here on.
    m_left = true;
    PlaySound("button_click");
    ReleaseRewardedButton(m_rvButtonGetKeys.Get());
    if (auto* manager = UI::Managers::UIManager::Instance()) manager->RemoveUIElement(this);
}

void ChestRoomWindow::SetInteractable(bool interactable) { Interactable = interactable; }

}  // namespace UI::Windows
