#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "core/data/CurrencyType.h"

namespace Game::Managers {
class ISettings;
}  // namespace Game::Managers

namespace UI::Components {

// An animated counter of one currency, a component of the first scene
class ICurrencyDisplay {
public:
    virtual ~ICurrencyDisplay() = default;

    // The currency it counts; the game manager tells the coin and key displays apart by it
    virtual Data::Enums::CurrencyType Currency() const = 0;
    // Once, at boot, with the saved balance; the settings outlive the display
    virtual void Create(int64_t initialValue, const Game::Managers::ISettings& settings) = 0;
    // A change of the balance to show; without a start position nothing flies in
    virtual void AddCurrencyEvent(int64_t newAmount, int64_t amountAdded, float delay,
                                  std::optional<glm::vec2> startScreenPos) = 0;
    // The value on screen now, mid-animation included
    virtual int64_t ShownValue() const = 0;
};

}  // namespace UI::Components
