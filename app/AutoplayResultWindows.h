#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/automation/UITree.h"

namespace Slashway {

// How the test player goes through the windows around a level's end, pressing their buttons
// with the pointer where the UI tree shows them: it takes or declines each offer (a seeded
// mix, so both paths run), opens chests, spins the weapon roulette and presses continue and
// retry. It waits a moment after each window appears and between two presses, as a player
// would
class AutoplayResultWindows {
public:
    explicit AutoplayResultWindows(uint32_t seed) : m_state(seed ? seed : 1u) {}

    // Presses what the open window asks for; true while one of these windows is open
    bool Update();

    int OffersTaken() const { return m_offersTaken; }
    int OffersDeclined() const { return m_offersDeclined; }
    int ChestsOpened() const { return m_chestsOpened; }
    int ChestRoomVisits() const { return m_chestRoomVisits; }
    std::string Summary() const;

private:
    // The window's name when it changed, to wait before the first press
    void Seen(const std::string& window);
    bool Ready() const;
    // Presses the button of `window` labelled `text`; false when there is none to press
    bool Press(std::string_view window, std::string_view text);
    bool PressEntry(const UI::Automation::UITreeEntry& entry, const std::string& what);
    bool VideoOffer(std::string_view window, std::string_view offer);
    std::optional<UI::Automation::UITreeEntry> ButtonAt(std::string_view window, std::string_view pathEnd) const;
    // A seeded coin flip, the same in every run
    bool Take();

    bool Win();
    bool BonusWin();
    bool Lose();
    bool ChestRoom();
    bool KeepSkin();
    bool WeaponSelection();

    uint32_t m_state;
    std::string m_window;
    double m_seenAt = 0.0;
    double m_pressedAt = -1.0;
    // Decided once per showing of a window
    int m_choice = -1;
    bool m_videoTried = false;
    int m_offersTaken = 0;
    int m_offersDeclined = 0;
    int m_chestsOpened = 0;
    int m_chestRoomVisits = 0;
};

}  // namespace Slashway
