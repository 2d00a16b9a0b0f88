#pragma once

#include <cstdint>

namespace Data {

// One change of a currency as the counter should show it; copied, never shared
struct CurrencyDisplayEventData {
    int64_t newAmount = 0;
    int64_t amountAdded = 0;
    // Seconds before the counter starts to animate
    float delay = 0.0f;
};

}  // namespace Data
