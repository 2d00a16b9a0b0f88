/*
 * Plays the windows around a level's end by tapping buttons found in the UI tree. Each call of
 * Update takes the first open window in a fixed order, lets Seen start its per-showing state, and
 * runs that window's handler once Ready allows a press. A handler makes at most one press per call
 * and looks its window up afresh, so a press that finds no button is simply tried again on a later
 * call. Offers are settled by a seeded coin flip kept in m_choice until another window, or none,
 * is seen.
 */
#include "app/AutoplayResultWindows.h"

#include <cstdio>

#include "core/save/SaveDataManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "flow/managers/GameManager.h"
#include "services/ads/AppLovinManager.h"
#include "ui/components/NoThanksButton.h"
#include "ui/components/UIChestElement.h"
#include "ui/managers/UIManager.h"
#include "ui/windows/BonusWinWindow.h"
#include "ui/windows/ChestRoomWindow.h"
#include "ui/windows/KeepSkinWindow.h"
#include "ui/windows/WeaponSelectionWindow.h"
#include "ui/windows/WinWindow.h"

namespace Slashway {

namespace {

// Real seconds a player takes to read a window before the first press, and between presses
constexpr double kReadSeconds = 0.5;
constexpr double kBetweenPresses = 0.35;

// Gives null when the element is not registered, is closing, is inactive in the hierarchy or is
// not a Window, so a window on its way out gets no more presses.
template <class Window>
Window* Open(const char* name) {
    auto* ui = UI::Managers::UIManager::Instance();
    Helpers::UIElement* element = ui ? ui->GetUIElement(name) : nullptr;
    if (!element || element->IsClosing || !element->GetGameObject()->ActiveInHierarchy()) return nullptr;
    return dynamic_cast<Window*>(element);
}

// The size test has to come first: with a shorter text the subtraction would wrap round and substr
// would throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// Steps a linear congruential generator modulo 2^32 and returns bit 16 of the new state. The
// lowest bit would be no use as a coin, since an odd multiplier and an odd increment make it
// alternate on each step.
bool AutoplayResultWindows::Take() {
    m_state = m_state * 1664525u + 1013904223u;
    return (m_state >> 16) & 1u;
}

// Does nothing while the same window stays open, so its choice and its reading time last across
// frames. Update passes an empty name when none is open, which makes the same window count as a
// new showing when it returns. m_pressedAt is left alone, so the gap between presses also holds
// from one window to the next.
void AutoplayResultWindows::Seen(const std::string& window) {
    if (window == m_window) return;
    m_window = window;
    m_seenAt = Engine::Time::RealtimeSinceStartupAsDouble();
    m_choice = -1;
    m_videoTried = false;
}

// A full-screen ad covers the windows: nothing to press until it is gone
static bool AdOnScreen() {
    auto* game = Game::Managers::GameManager::Instance();
    auto* ads = game ? dynamic_cast<Helpers::AppLovinManager*>(game->AppLovinManager()) : nullptr;
    if (!ads) return false;
    auto state = ads->State();
    // A pending ad counts as well, so no tap lands between the request and the ad's appearance.
    return state == Data::Enums::AppLovinState::AdShowPending || state == Data::Enums::AppLovinState::AdShowing;
}

bool AutoplayResultWindows::Ready() const {
    if (AdOnScreen()) return false;
    double now = Engine::Time::RealtimeSinceStartupAsDouble();
    // Both waits must be over. After a press at 20.0 s and a new window seen at 20.1 s, the press
    // gap ends at 20.35 but the reading time only at 20.6, so 20.6 decides. A negative m_pressedAt
    // means nothing has been pressed yet.
    return now - m_seenAt >= kReadSeconds && (m_pressedAt < 0.0 || now - m_pressedAt >= kBetweenPresses);
}

// A button that takes no clicks yet leaves m_pressedAt untouched, so the next try need not wait
// out another gap.
bool AutoplayResultWindows::PressEntry(const UI::Automation::UITreeEntry& entry, const std::string& what) {
    if (!entry.interactable) return false;
    Engine::InputInjector().Tap(entry.PointerPosition(Engine::Input::ScreenSize().y));
    m_pressedAt = Engine::Time::RealtimeSinceStartupAsDouble();
    Engine::Log::Info("AUTOPLAY", "Pressed " + what + " on the " + entry.window);
    return true;
}

bool AutoplayResultWindows::Press(std::string_view window, std::string_view text) {
    auto button = UI::Automation::FindButton(window, text);
    return button && PressEntry(*button, "\"" + std::string(text) + "\"");
}

// Finds a button by the end of its object path, for those not looked up by their label.
std::optional<UI::Automation::UITreeEntry> AutoplayResultWindows::ButtonAt(std::string_view window,
                                                                           std::string_view pathEnd) const {
    return UI::Automation::FindButtonWhere([&](const UI::Automation::UITreeEntry& entry) {
        return entry.window == window && EndsWith(entry.path, pathEnd);
    });
}

bool AutoplayResultWindows::Update() {
    using Assets::Scripts::Game::BonusWinWindow;
    using Assets::Scripts::Game::WinWindow;
    struct Step {
        const char* name;
        bool (AutoplayResultWindows::*play)();
        bool open;
    };
    // The order is the priority when several windows are open at once. The lose window is opened
    // as a plain UIElement because its handler needs nothing but a button label.
    const Step steps[] = {
        {"KeepSkinWindow", &AutoplayResultWindows::KeepSkin,
         Open<UI::Windows::KeepSkinWindow>("KeepSkinWindow") != nullptr},
        {"ChestRoomWindow", &AutoplayResultWindows::ChestRoom,
         Open<UI::Windows::ChestRoomWindow>("ChestRoomWindow") != nullptr},
        {"WinWindow", &AutoplayResultWindows::Win, Open<WinWindow>("WinWindow") != nullptr},
        {"BonusWinWindow", &AutoplayResultWindows::BonusWin, Open<BonusWinWindow>("BonusWinWindow") != nullptr},
        {"LoseWindow", &AutoplayResultWindows::Lose, Open<Helpers::UIElement>("LoseWindow") != nullptr},
        {"WeaponSelectionWindow", &AutoplayResultWindows::WeaponSelection,
         Open<UI::Windows::WeaponSelectionWindow>("WeaponSelectionWindow") != nullptr},
    };
    for (const Step& step : steps) {
        if (!step.open) continue;
        Seen(step.name);
        // The handler's result is dropped: true goes back to the caller for as long as the window
        // is open, even when nothing was pressed.
        if (Ready()) (this->*step.play)();
        return true;
    }
    Seen("");
    return false;
}

// The window's video offer, taken or declined once per visit by the seeded choice: true while
// the taken offer's button is being pressed, false once it was declined or already tried
bool AutoplayResultWindows::VideoOffer(std::string_view window, std::string_view offer) {
    if (m_choice < 0) m_choice = Take() ? 1 : 0;
    if (m_videoTried) return false;
    // Returns true even when the press failed, so the caller does not go on to decline an offer it
    // means to take.
    if (m_choice == 1) {
        if (Press(window, offer)) {
            m_videoTried = true;
            ++m_offersTaken;
        }
        return true;
    }
    // Marking a declined offer as tried makes later calls stop at the check above, so it is
    // counted once per showing.
    m_videoTried = true;
    ++m_offersDeclined;
    return false;
}

bool AutoplayResultWindows::KeepSkin() {
    if (VideoOffer("KeepSkinWindow", "KEEP")) return true;
    return Press("KeepSkinWindow", "No thanks");
}

bool AutoplayResultWindows::ChestRoom() {
    auto* room = Open<UI::Windows::ChestRoomWindow>("ChestRoomWindow");
    if (!room) return false;
    // Runs on the first call for this showing, so a visit is counted once however many chests are
    // opened in it.
    if (m_choice < 0) {
        m_choice = Take() ? 1 : 0;
        ++m_chestRoomVisits;
    }
    auto* save = Game::Managers::GameManager::GetSaveDataManager();
    int64_t keys = save ? save->Data().m_keys : 0;
    if (keys > 0 && !room->AllChestsOpen()) {
        // The first closed chest from a seeded place in the row
        size_t count = room->m_chestElements.size();
        // The start stays the same until Take moves the state on after a successful press, so a
        // failed press comes back to the same chest. With 9 chests and a start of 7 the search
        // goes 7, 8, 0, 1 and so on.
        size_t start = count ? size_t(m_state >> 8) % count : 0;
        for (size_t k = 0; k < count; ++k) {
            auto* chest = room->m_chestElements[(start + k) % count].Get();
            if (!chest || chest->Opened()) continue;
            // The slash and the match at the path's end keep "/Chest1" from also finding
            // "/Chest11".
            auto entry = ButtonAt("ChestRoomWindow", "/Chest" + std::to_string(chest->Index()));
            if (entry && PressEntry(*entry, "chest " + std::to_string(chest->Index()))) {
                ++m_chestsOpened;
                Take();
            }
            return true;
        }
    }
    // Once the video has been tried this is skipped: new keys are spent by the loop above, and
    // without them the way out below is taken.
    if (keys == 0 && !room->AllChestsOpen() && m_choice == 1 && !m_videoTried) {
        if (Press("ChestRoomWindow", "+3 KEYS")) {
            m_videoTried = true;
            ++m_offersTaken;
        }
        return true;
    }
    auto* close = room->closeButton.Get();
    if (close && close->IsShowed()) return Press("ChestRoomWindow", "CONTINUE");
    if (room->AllChestsOpen() && keys > 0) {
        // Every chest open with keys to spare: the room's way out is the back key
        Engine::InputInjector().Back();
        // Back does not pass through PressEntry, so the time is noted here to keep the gap before
        // the next press.
        m_pressedAt = Engine::Time::RealtimeSinceStartupAsDouble();
    }
    return true;
}

bool AutoplayResultWindows::Win() {
    using Assets::Scripts::Game::WinWindow;
    auto* win = Open<WinWindow>("WinWindow");
    if (!win) return false;
    const char* offer = nullptr;
    // The full bar offers a claim and the default view an instant skin if its button is active;
    // otherwise offer stays null and the window is left through NEXT.
    if (win->CurrentView() == WinWindow::View::FullProgress) offer = "CLAIM";
    else if (win->CurrentView() == WinWindow::View::Default && win->instantSkinButton.Get() &&
             win->instantSkinButton.Get()->ActiveSelf())
        offer = "GET IT NOW";
    if (offer) {
        if (VideoOffer("WinWindow", offer)) return true;
        auto* noThanks = win->noThanksButton.Get();
        // Until the button shows, the call only waits.
        if (noThanks && noThanks->IsShowed()) return Press("WinWindow", "No thanks");
        return true;
    }
    // The claimed view, or nothing to offer (also while the bar still fills)
    if (win->IsProgressFullWithReward() && win->CurrentView() == WinWindow::View::Default) return true;
    return Press("WinWindow", "NEXT");
}

bool AutoplayResultWindows::BonusWin() {
    using Assets::Scripts::Game::BonusWinWindow;
    auto* bonus = Open<BonusWinWindow>("BonusWinWindow");
    if (!bonus) return false;
    // Comes before the offer, so a reward already received draws no choice and counts no offer.
    if (bonus->HasReceivedReward()) return Press("BonusWinWindow", BonusWinWindow::kContinueText);
    if (VideoOffer("BonusWinWindow", "MULTIPLY")) return true;
    // After a video that gave nothing the label reads "Continue" too
    return Press("BonusWinWindow", BonusWinWindow::kNoThanksText) ||
           Press("BonusWinWindow", BonusWinWindow::kContinueText);
}

// Retry: a skip would count a level as won that the bot did not play
bool AutoplayResultWindows::Lose() { return Press("LoseWindow", "RETRY"); }

bool AutoplayResultWindows::WeaponSelection() {
    auto* window = Open<UI::Windows::WeaponSelectionWindow>("WeaponSelectionWindow");
    if (!window) return false;
    // Nothing is pressed while the roulette turns or after the reward has come.
    if (window->HasReceivedReward() || window->IsRouletteRunning()) return true;
    if (VideoOffer("WeaponSelectionWindow", "SPIN")) return true;
    auto close = ButtonAt("WeaponSelectionWindow", "/CloseButton");
    return close && PressEntry(*close, "close");
}

std::string AutoplayResultWindows::Summary() const {
    char text[200];
    std::snprintf(text, sizeof text, "Autoplay windows: %d offers taken, %d declined; %d chests opened in %d visits",
                  m_offersTaken, m_offersDeclined, m_chestsOpened, m_chestRoomVisits);
    return text;
}

}  // namespace Slashway
