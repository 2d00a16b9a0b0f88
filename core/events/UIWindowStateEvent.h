#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/BaseEvent.h"
#include "engine/core/Handle.h"

namespace Helpers {
class UIWindow;
}  // namespace Helpers

namespace BaseEvents {

// Delivered at once by every window when it is enabled and when it starts to close
class UIWindowStateEvent : public BaseEvent {
public:
    static constexpr uint32_t ID = 0xE2F1E7C0;

    UIWindowStateEvent() { id = ID; }
    UIWindowStateEvent(bool isOpening, bool soundsEnabled, std::string windowName,
                       Engine::Handle<Helpers::UIWindow> window)
        : isOpening(isOpening), soundsEnabled(soundsEnabled), windowName(std::move(windowName)), window(window) {
        id = ID;
    }

    bool isOpening = false;
    bool soundsEnabled = false;
    std::string windowName;
    // Set on opening, empty on closing
    Engine::Handle<Helpers::UIWindow> window;
};

}  // namespace BaseEvents
