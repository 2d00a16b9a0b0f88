/*
 * Connects a button's clicks to the analytics queue. Start adds a click listener that passes the
 * event name to FacebookManager, and OnDestroy takes it off again.
 */
#include "services/ButtonClickTracker.h"

#include "engine/assets/TypeRegistry.h"
// Button.h leaves Graphic incomplete
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/FacebookManager.h"

namespace Helpers {

void ButtonClickTracker::Describe(Engine::FieldList<ButtonClickTracker>& f) {
    f.Field("m_eventName", &ButtonClickTracker::m_eventName);
}

void ButtonClickTracker::Start() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (!button) return;
    m_button = button;
    // A handle instead of `this`, so a click that arrives after the component is gone finds null.
    Engine::Handle<ButtonClickTracker> self(this);
    m_listener = button->OnClick().AddListener([self] {
        ButtonClickTracker* tracker = self.Get();
        if (tracker && FacebookManager::Instance()) FacebookManager::Instance()->LogAppEvent(tracker->m_eventName);
    });
}

void ButtonClickTracker::OnDestroy() {
    // The button may have been destroyed first, in which case the handle gives null. Listener 0 is
    // valid; -1 means none was added.
    if (Engine::Button* button = m_button.Get(); button && m_listener >= 0)
        button->OnClick().RemoveListener(m_listener);
    m_listener = -1;
}

void RegisterAnalyticsComponents() {
    Engine::TypeRegistry::RegisterComponent<ButtonClickTracker>("ButtonClickTracker");
}

}  // namespace Helpers
