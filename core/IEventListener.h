#pragma once

#include "core/BaseEvent.h"

namespace Helpers {

// Receives every id it registered for through this one call and switches on `baseEvent.id`.
// The event is only valid for the duration of the call.
class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void OnEvent(const BaseEvents::BaseEvent& baseEvent) = 0;
};

}  // namespace Helpers
