#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Helpers {

// Reports a named event each time the button on its object is clicked
class ButtonClickTracker : public Engine::Behaviour {
public:
    std::string m_eventName = "click_unknown";

    static void Describe(Engine::FieldList<ButtonClickTracker>& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Button> m_button;
    int m_listener = -1;
};

// Makes the analytics components known to templates; once at start-up
void RegisterAnalyticsComponents();

}  // namespace Helpers
