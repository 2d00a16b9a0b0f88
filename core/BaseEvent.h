#pragma once

#include <cstdint>

#include "engine/platform/Assert.h"

namespace BaseEvents {

// Base of every event on the bus. Each derived class declares `static constexpr uint32_t ID`
// and writes it into `id` in its constructor; 0 means "not set".
class BaseEvent {
public:
    virtual ~BaseEvent() = default;

    // Reads the payload after switching on `id`; a mismatched id is a caller error
    template <class T>
    const T& As() const {
        SW_ASSERT(id == T::ID, "event cast to a class with another id");
        return static_cast<const T&>(*this);
    }

    uint32_t id = 0;

protected:
    BaseEvent() = default;
    BaseEvent(const BaseEvent&) = default;
    BaseEvent& operator=(const BaseEvent&) = default;
};

}  // namespace BaseEvents
