#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace UI::Components {

// The level number on the lobby and the in-level overlay: the saved count of won levels plus
// one, so it keeps growing after the level list has started over
class CurrentLevelLabel : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> label;
    // One placeholder, {0}, for the number; {{ and }} stand for braces
    std::string format = "Level {0}";

    void UpdateLabelInfo();

    // `format` with every {0} (a format item such as {0:D2} included) replaced by `number`
    static std::string FormatNumber(std::string_view format, int64_t number);

    static void Describe(Engine::FieldList<CurrentLevelLabel>& f);
};

}  // namespace UI::Components
