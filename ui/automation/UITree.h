#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Geometry.h"

namespace UI::Automation {

// One visible element of the interface, as automation sees it
struct UITreeEntry {
    // The managed window it belongs to ("MessageBoxWindow"), empty outside any window
    std::string window;
    // Object names from the canvas down, separated by '/'
    std::string path;
    // Window pixels, origin at the top left
    Engine::Rect rect;
    // Its own text, or for a button the text of its label
    std::string text;
    bool isButton = false;
    // A button that takes clicks now
    bool interactable = false;

    // The middle of the rectangle in the pointer's space (pixels, origin at the bottom left)
    glm::vec2 PointerPosition(int screenHeight) const;
};

// Every visible element of the enabled canvases, in drawing order: active objects with a
// graphic that shows (not fully transparent), a button, or a managed window's root
std::vector<UITreeEntry> CollectUITree();
std::string UITreeToJson(const std::vector<UITreeEntry>& entries);
// The first button, in drawing order, that `accepts` takes, interactable or not
std::optional<UITreeEntry> FindButtonWhere(const std::function<bool(const UITreeEntry&)>& accepts);
// The first button of `window` (empty: any) whose text is `text`, interactable or not
std::optional<UITreeEntry> FindButton(std::string_view window, std::string_view text);
// The first button of `window` whose object is named `name` (its path ends with "/name")
std::optional<UITreeEntry> FindButtonNamed(std::string_view window, std::string_view name);

// Keeps a file with the tree as JSON up to date: written again whenever what it would hold
// changes, through a temporary file so a reader never sees half of it
class UITreeDump : public Engine::Behaviour {
public:
    std::string file;

    static void Describe(Engine::FieldList<UITreeDump>& f);

protected:
    void LateUpdate() override;

private:
    std::string m_written;
};

}  // namespace UI::Automation
