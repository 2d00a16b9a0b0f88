#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace UI::Components {

// A row of key icons: as many shown as the keys held, those picked up in the run being
// played included
class UIKeyDisplay : public Engine::Behaviour {
public:
    std::vector<Engine::Handle<Engine::GameObject>> m_keyObjs;

    // The keys the icons stand for now
    static int KeysShown();

    static void Describe(Engine::FieldList<UIKeyDisplay>& f);

protected:
    void Update() override;
};

}  // namespace UI::Components
