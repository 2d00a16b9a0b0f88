#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/BaseEvent.h"
#include "core/data/CurrencyDisplayEventData.h"
#include "core/data/CurrencyType.h"

namespace BaseEvents {

// Queued by the save data after every coin or key change
class AddCurrencyEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0xB362D200;

    AddCurrencyEvent() { id = ID; }
    AddCurrencyEvent(Data::Enums::CurrencyType currencyType, const Data::CurrencyDisplayEventData& data)
        : currencyType(currencyType), data(data) {
        id = ID;
    }

    Data::Enums::CurrencyType currencyType = Data::Enums::CurrencyType::Coin;
    Data::CurrencyDisplayEventData data;
};

class SkinUnlockedEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x7F09B6AC;

    SkinUnlockedEvent() { id = ID; }
    SkinUnlockedEvent(int skinIndex, std::string unlockSource)
        : skinIndex(skinIndex), unlockSource(std::move(unlockSource)) {
        id = ID;
    }

    // Index in the skin configuration's skin list
    int skinIndex = 0;
    std::string unlockSource;
};

class SkinEquippedEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x93E3233C;

    SkinEquippedEvent() { id = ID; }
    explicit SkinEquippedEvent(int skinIndex) : skinIndex(skinIndex) { id = ID; }

    int skinIndex = 0;
};

// Queued by the chest room; nothing listens, so the bus drops it
class ChestOpenedEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x3FA6F9D4;

    ChestOpenedEvent() { id = ID; }
    explicit ChestOpenedEvent(int chestIndex) : chestIndex(chestIndex) { id = ID; }

    int chestIndex = 0;
};

}  // namespace BaseEvents
