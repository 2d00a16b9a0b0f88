#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace Helpers {

enum class UILifeTime : int32_t {
    Permanent = 0,
    // Destroyed by the window manager when the active scene changes
    CurrentScene = 1,
};

// What an element does at the end of its close
enum class FinalAction : int32_t {
    None = 0,
    // Deactivated, kept for reuse
    DisableSelf = 1,
    DestroySelf = 2,
    // Defined, and does nothing at the end of a close: the element stays open
    Loop = 3,
};

// Base of everything the window manager opens, stacks and closes. It sits on the root of a
// window's template; the manager names it after the template and sets its life time, layer
// and uniqueness through Construct
class UIElement : public Engine::Behaviour {
public:
    UILifeTime LifeTime = UILifeTime::Permanent;
    // Taken out of the manager's name map and on its way to destruction
    bool Removed = false;
    // Opening it made the elements below non-interactive; closing it gives their input back
    bool HasDisabledOthers = false;
    // A UILayer value: the drawing order among the manager's elements
    int Layer = 0;
    bool Interactable = true;
    // From StartClose until the final action is carried out
    bool IsClosing = false;
    // Sibling index at the manager's last sort, the tie-break of the next one
    int PrevIndex = 0;

    bool IsUnique() const { return m_isUnique; }

    virtual void Construct(const std::string& name, UILifeTime lifeTime, int layer, bool isUnique);
    // Every button below, inactive ones too
    virtual void SetInteractable(bool interactable);
    // The base carries the action out at once
    virtual void StartClose(FinalAction finalAction);

    static void Describe(Engine::FieldList<UIElement>&) {}

protected:
    // Destroys or deactivates the element's object as the action says
    void CarryOut(FinalAction finalAction);

private:
    bool m_isUnique = false;
};

}  // namespace Helpers

SW_ENUM_NAMES(Helpers::UILifeTime, {"Permanent", Helpers::UILifeTime::Permanent},
              {"CurrentScene", Helpers::UILifeTime::CurrentScene});
SW_ENUM_NAMES(Helpers::FinalAction, {"None", Helpers::FinalAction::None},
              {"DisableSelf", Helpers::FinalAction::DisableSelf}, {"DestroySelf", Helpers::FinalAction::DestroySelf},
              {"Loop", Helpers::FinalAction::Loop});
