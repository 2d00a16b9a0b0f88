#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game::UI::Shop {

// The lobby's hint that the shop has something to spend coins on: a coin skin the player can
// afford, or a sword drawn at random for a price within reach
class HintSkinSelection : public Engine::Behaviour {
public:
    Engine::Handle<Engine::GameObject> m_objToEnable;

    static void Describe(Engine::FieldList<HintSkinSelection>& f);

protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace Game::UI::Shop
