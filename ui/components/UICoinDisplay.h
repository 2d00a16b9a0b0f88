#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace UI::Components {

// A coin counter on screen: shows the coin display's amount, and while it is on screen the
// coins in flight land on its end point
class UICoinDisplay : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> m_textCoins;
    Engine::Handle<Engine::RectTransform> m_flyerEndPoint;

    static void Describe(Engine::FieldList<UICoinDisplay>& f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

}  // namespace UI::Components
