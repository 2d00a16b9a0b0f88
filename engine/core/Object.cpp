#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace Engine {

Object::Object(std::string name) : m_name(std::move(name)) { m_id = World::Register(this); }

Object::~Object() { World::Release(this); }

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    World::RequestDestroy(object, delay);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) go = static_cast<Component*>(object)->GetGameObject();
    if (go->GetTransform()->Parent()) {
        Log::Warning("SCENE", "DontDestroyOnLoad only works for root objects: \"" + go->Name() + "\"");
        return;
    }
    World::KeepAcrossLoads(go);
}

}  // namespace Engine
