#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"

namespace Data::Serializables {
struct SkinData;
}  // namespace Data::Serializables

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Skins {

// The root component of a skin's object template. The holder that creates the skin's object
// calls Create right after placing it
class SkinObjectBase : public Engine::Behaviour {
public:
    // materialIndex is 1-based: 1 picks the first material of the skin's material lists.
    // isInUI: the object is shown in a preview (the shop) rather than in play
    virtual void Create(int materialIndex, bool isInUI) = 0;
};

// A skin whose template needs no set-up
class SkinObject final : public SkinObjectBase {
public:
    void Create(int materialIndex, bool isInUI) override {}

    static void Describe(Engine::FieldList<SkinObject>&) {}
};

// Places a copy of the skin's object template under `parent` and runs its skin object's
// Create. Null (logged with the tag "SKINS") when the skin has no object or its template
// cannot be placed; a template without a skin object on its root is placed all the same
Engine::GameObject* CreateSkinInstance(const Data::Serializables::SkinData& skin, Engine::Transform* parent,
                                       int materialIndex, bool isInUI);
// Takes a skin's copy out of the picture at once (destruction waits for the end of the frame,
// after the frame is drawn)
void RetireSkinInstance(Engine::GameObject* instance);

}  // namespace Game::Skins
