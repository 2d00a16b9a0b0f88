/*
 * Walks the objects below each canvas and lists what can be seen or pressed as flat entries, to be
 * searched for a button or written out as JSON. Collect goes depth first and hands the path and
 * window name down from parent to child. The Find functions share one search and take a fresh walk
 * per call, so an entry is a snapshot that does not follow later changes. UITreeDump makes the
 * same walk in LateUpdate and touches its file only when the JSON differs from the last one
 * written.
 */
#include "ui/automation/UITree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "ui/windows/UIElement.h"

namespace UI::Automation {

namespace {

// The object's own Text wins, even if it is empty. Only a button without one looks further, to a
// Text among its children.
std::string LabelOf(const Engine::GameObject& object) {
    if (auto* text = object.GetComponent<Engine::Text>()) return text->GetText();
    if (object.GetComponent<Engine::Button>())
        if (auto* label = object.GetComponentInChildren<Engine::Text>()) return label->GetText();
    return {};
}

bool Shows(const Engine::GameObject& object) {
    auto* graphic = object.GetComponent<Engine::Graphic>();
    return graphic && graphic->IsActiveAndEnabled() && graphic->Alpha() > 0.0f &&
           Engine::CanvasGroup::AlphaAt(object) > 0.0f;
}

// An inactive object ends the walk for its whole branch. An active one that gets no entry, such as
// a plain container, is still walked through and still adds its name to the path.
void Collect(const Engine::GameObject& object, const std::string& parentPath, const std::string& window,
             float screenHeight, std::vector<UITreeEntry>& out) {
    if (!object.ActiveInHierarchy()) return;
    std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    std::string ownWindow = window;
    auto* element = object.GetComponent<Helpers::UIElement>();
    // An element names the window for itself and all below it, until a nested element takes over.
    if (element) ownWindow = object.Name();
    auto* button = object.GetComponent<Engine::Button>();
    auto* rect = object.GetComponent<Engine::RectTransform>();
    // Buttons and window roots are listed without asking Shows, so a fully transparent button
    // still gets an entry.
    if (rect && (element || button || Shows(object))) {
        Engine::Rect screen = rect->ScreenRect();
        UITreeEntry entry;
        entry.window = ownWindow;
        entry.path = path;
        // ScreenRect counts y from the bottom, entries from the top. On a screen 1080 high, y 50
        // and height 50 give 1080 - (50 + 50) = 980.
        entry.rect = {screen.x, screenHeight - (screen.y + screen.height), screen.width, screen.height};
        entry.text = LabelOf(object);
        entry.isButton = button != nullptr;
        entry.interactable = button && button->IsInteractable();
        out.push_back(std::move(entry));
    }
    for (Engine::Transform* child : object.GetTransform()->Children())
        Collect(*child->GetGameObject(), path, ownWindow, screenHeight, out);
}

}  // namespace

// Flips y back: a rectangle at y 980, 50 high, on a screen of 1080 gives 1080 - (980 + 25) = 75.
glm::vec2 UITreeEntry::PointerPosition(int screenHeight) const {
    return {rect.x + rect.width * 0.5f, float(screenHeight) - (rect.y + rect.height * 0.5f)};
}

std::vector<UITreeEntry> CollectUITree() {
    std::vector<UITreeEntry> entries;
    float height = float(Engine::Screen::Height());
    for (Engine::Canvas* canvas : Engine::Canvas::All()) {
        // Must come before the walk, so that the rectangles are read from an updated canvas.
        canvas->ForceUpdate();
        Collect(*canvas->GetGameObject(), "", "", height, entries);
    }
    return entries;
}

// One element a line, so that line tools can read the file as well as JSON readers
std::string UITreeToJson(const std::vector<UITreeEntry>& entries) {
    glm::ivec2 size = Engine::Screen::Size();
    std::string out =
        "{\"screen\": [" + std::to_string(size.x) + ", " + std::to_string(size.y) + "], \"elements\": [\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const UITreeEntry& e = entries[i];
        nlohmann::json element = {{"window", e.window},
                                  {"path", e.path},
                                  {"rect",
                                   {std::lround(e.rect.x), std::lround(e.rect.y), std::lround(e.rect.width),
                                    std::lround(e.rect.height)}},
                                  {"text", e.text},
                                  {"button", e.isButton},
                                  {"interactable", e.interactable}};
        out += element.dump() + (i + 1 < entries.size() ? ",\n" : "\n");
    }
    return out + "]}\n";
}

std::optional<UITreeEntry> FindButtonWhere(const std::function<bool(const UITreeEntry&)>& accepts) {
    for (UITreeEntry& entry : CollectUITree())
        if (entry.isButton && accepts(entry)) return entry;
    return std::nullopt;
}

std::optional<UITreeEntry> FindButton(std::string_view window, std::string_view text) {
    return FindButtonWhere([&](const UITreeEntry& entry) {
        return entry.text == text && (window.empty() || entry.window == window);
    });
}

std::optional<UITreeEntry> FindButtonNamed(std::string_view window, std::string_view name) {
    return FindButtonWhere([&](const UITreeEntry& entry) {
        // The character before the name must be a slash: "Ok" matches "Canvas/Ok" but not
        // "Canvas/NotOk". An empty window here matches only buttons outside any window, unlike in
        // FindButton.
        std::string_view path = entry.path;
        return entry.window == window && path.size() > name.size() && path.ends_with(name) &&
               path[path.size() - name.size() - 1] == '/';
    });
}

void UITreeDump::Describe(Engine::FieldList<UITreeDump>& f) { f.Field("file", &UITreeDump::file); }

void UITreeDump::LateUpdate() {
    if (file.empty()) return;
    std::string json = UITreeToJson(CollectUITree());
    if (json == m_written) return;
    std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json;
        if (!out) {
            Engine::Log::Error("UI", "The UI tree could not be written to \"" + temporary + "\"");
            // Clearing the name turns the dump off, so a failure is logged once and not every
            // frame.
            file.clear();
            return;
        }
    }
    // The stream closed at the end of the block above, which flushed the text before the rename
    // puts it in place.
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Engine::Log::Error("UI", "The UI tree could not be written to \"" + file + "\": " + error.message());
        file.clear();
        return;
    }
    m_written = std::move(json);
}

}  // namespace UI::Automation
