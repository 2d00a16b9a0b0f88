#include "progression/skins/SkinIngameObject.h"

#include <algorithm>

#include "core/save/ISkinSaveData.h"
#include "engine/platform/Log.h"
#include "progression/skins/SkinObjectBase.h"
#include "progression/skins/SkinSystem.h"

namespace Game::Skins {

void SkinIngameObject::Describe(Engine::FieldList<SkinIngameObject>& f) {
    f.Field("m_category", &SkinIngameObject::m_category);
    f.Field("m_materialIndex", &SkinIngameObject::m_materialIndex);
    f.Field("m_skinParent", &SkinIngameObject::m_skinParent);
}

void SkinIngameObject::Update() {
    SkinSystem* skins = SkinSystem::Instance();
    if (!skins || !skins->SaveData()) return;
    ChangeSkin(skins->SaveData()->GetEquippedSkin(m_category));
}

void SkinIngameObject::ChangeSkin(int skinIndex) {
    if (skinIndex == m_currentSkinIndex) return;
    m_currentSkinIndex = skinIndex;
    RetireSkinInstance(m_skin.Get());
    m_skin.Reset();

    SkinSystem* skins = SkinSystem::Instance();
    if (!skins || !skins->HasSkinData(skinIndex)) {
        Engine::Log::Error("SKINS", "No skin " + std::to_string(skinIndex) + " to show on " + GetGameObject()->Name());
        return;
    }
    Engine::Transform* parent = m_skinParent ? m_skinParent.Get() : GetTransform();
    Engine::GameObject* instance = CreateSkinInstance(skins->GetSkinData(skinIndex), parent, m_materialIndex, false);
    if (!instance) return;
    m_skin = instance;
    // A listener may remove itself while it is called
    std::vector<Listener> listeners = m_listeners;
    for (const Listener& listener : listeners) listener.call(*instance);
}

int SkinIngameObject::AddSkinChangedListener(SkinChangedListener listener) {
    m_listeners.push_back({m_nextListenerId, std::move(listener)});
    return m_nextListenerId++;
}

void SkinIngameObject::RemoveSkinChangedListener(int id) {
    std::erase_if(m_listeners, [id](const Listener& listener) { return listener.id == id; });
}

}  // namespace Game::Skins
