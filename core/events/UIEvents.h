#pragma once

#include <cstdint>

#include "core/BaseEvent.h"
#include "core/data/MessageBoxResponse.h"

namespace BaseEvents {

// Queued by the window manager when a message box opens and when it closes
class MessageBoxEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x54E1ED73;

    MessageBoxEvent() { id = ID; }
    MessageBoxEvent(bool isOpening, bool isError, int responseMask)
        : isOpening(isOpening), isError(isError), responseMask(responseMask) {
        id = ID;
    }

    bool isOpening = false;
    bool isError = false;
    // MessageBoxResponse bits of the buttons offered
    int responseMask = 0;
};

class UIMessageBoxClickedEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0xE28E1582;

    UIMessageBoxClickedEvent() { id = ID; }
    explicit UIMessageBoxClickedEvent(Data::Enums::MessageBoxResponse response) : response(response) { id = ID; }

    // 0 until a button sets it
    Data::Enums::MessageBoxResponse response{};
};

// Queued when the review prompt closes
class Event_ReviewPrompt : public BaseEvent {
public:
    static constexpr uint32_t ID = 0x306A1AE2;

    Event_ReviewPrompt() { id = ID; }
    explicit Event_ReviewPrompt(int rating) : rating(rating) { id = ID; }

    // 0 when closed without a rating
    int rating = 0;
};

}  // namespace BaseEvents
