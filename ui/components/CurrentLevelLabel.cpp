/*
 * Writes the number of the current level into a text through a small format with one placeholder;
 * it does so only when UpdateLabelInfo is called, so a changed save does not show by itself.
 */
#include "ui/components/CurrentLevelLabel.h"

#include "core/save/SaveDataManager.h"
#include "engine/ui/Text.h"
#include "flow/managers/Services.h"

namespace UI::Components {

void CurrentLevelLabel::Describe(Engine::FieldList<CurrentLevelLabel>& f) {
    f.Field("label", &CurrentLevelLabel::label).Required();
    f.Field("format", &CurrentLevelLabel::format);
}

void CurrentLevelLabel::UpdateLabelInfo() {
    Engine::Text* text = label.Get();
    if (!text) return;
    Game::Managers::SaveDataManager* save = Game::Managers::Services::Current().saveDataManager();
    // Without a save the count is 0 and the label shows level 1; with 4 levels won it shows 5.
    int64_t completed = save ? save->Data().m_levelCount : 0;
    text->SetText(FormatNumber(format, completed + 1));
}

std::string CurrentLevelLabel::FormatNumber(std::string_view format, int64_t number) {
    const std::string value = std::to_string(number);
    std::string out;
    out.reserve(format.size() + value.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // A doubled brace gives one literal brace and is tested first, so "{{0}}" becomes "{0}"
        // and not the number.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            std::string_view item =
                close == std::string_view::npos ? std::string_view() : format.substr(i + 1, close - i - 1);
            // An item of another index, or an unclosed brace, is kept as written
            if (!item.empty() && item.front() == '0' && (item.size() == 1 || item[1] == ':' || item[1] == ',')) {
                // Whatever follows the index is ignored: "{0:D2}" with 7 gives "7", not "07".
                out += value;
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace UI::Components
