#pragma once

#include <cstdint>
#include <memory>

#include "core/BaseEvent.h"

namespace Helpers {

class IEventListener;

// The game's one event channel. Static state created on first use and kept for the whole
// process, so registrations and queued events survive level and scene changes; short-lived
// listeners must remove themselves when they are destroyed.
//
// Listeners are called newest registration first. During a delivery a listener may call any
// operation here: events it queues go to the next drain, immediate events are delivered at
// once (nested), listeners it adds are not called for the event in flight, and listeners it
// removes are skipped if they had not been called yet. The lock is re-entrant and held for
// a whole delivery or drain; a listener that throws releases it on the way out.
class EventManager {
public:
    EventManager() = delete;

    // No duplicate check: a listener added twice receives every event twice.
    // The listener is not owned and must outlive its registration.
    static void AddListener(IEventListener* listener, uint32_t eventId);
    // Removes the most recent registration of `listener` for `eventId`, if any
    static void RemoveListener(IEventListener* listener, uint32_t eventId);

    // Takes the event for the next drain. False (and the event is dropped) when nothing ever
    // registered for its id; an id whose listeners were all removed still queues.
    static bool QueueEvent(std::unique_ptr<BaseEvents::BaseEvent> baseEvent);
    // Delivers at once; false when nothing ever registered for the event's id
    static bool ProcessEventNow(const BaseEvents::BaseEvent& baseEvent);

    // Drains the events queued before this call, stopping once `maxTime` seconds of real time
    // are spent; the check follows each delivered event, so at least one waiting event with
    // listeners is delivered. Undelivered events are kept, in order, for the drain after next.
    static void Process(float maxTime);

    // Forgets every registration and queued event. Tests call it before each case; the game
    // never does. Must not be called from inside a delivery.
    static void ResetForTests();
};

}  // namespace Helpers
