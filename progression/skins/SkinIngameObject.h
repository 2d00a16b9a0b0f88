#pragma once

#include <functional>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Game::Skins {

// Shows the equipped skin of one kind in play: every frame it checks the equipped skin and,
// when it changed, replaces its copy of the skin's object under m_skinParent
class SkinIngameObject final : public Engine::Behaviour {
public:
    using SkinChangedListener = std::function<void(Engine::GameObject& skin)>;

    // Shows skin `skinIndex`; nothing when it is the skin shown already
    void ChangeSkin(int skinIndex);

    // Called with each new copy of a skin's object; returns an id for RemoveSkinChangedListener
    int AddSkinChangedListener(SkinChangedListener listener);
    void RemoveSkinChangedListener(int id);

    Engine::GameObject* Skin() const { return m_skin.Get(); }
    int CurrentSkinIndex() const { return m_currentSkinIndex; }

    static void Describe(Engine::FieldList<SkinIngameObject>& f);

    // The skin kind shown: 0 trail, 1 sword
    int m_category = 1;
    // 1-based, see SkinObjectBase::Create
    int m_materialIndex = 1;
    // Where the skin's object goes; this object when unset
    Engine::Handle<Engine::Transform> m_skinParent;

protected:
    void Update() override;

private:
    struct Listener {
        int id;
        SkinChangedListener call;
    };

    Engine::Handle<Engine::GameObject> m_skin;
    int m_currentSkinIndex = -1;
    std::vector<Listener> m_listeners;
    int m_nextListenerId = 1;
};

}  // namespace Game::Skins
