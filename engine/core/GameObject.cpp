#include "engine/core/GameObject.h"

#include "engine/core/World.h"
#include "engine/platform/Assert.h"

namespace Engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Components go before the object they point back to
    m_components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* go = object.get();
    World::Adopt(std::move(object));

    std::unique_ptr<Transform> transform(new Transform());
    go->m_transform = transform.get();
    transform->m_gameObject = go;
    go->m_components.push_back(std::move(transform));

    if (parent && !parent->GetGameObject()->IsDestroying()) {
        go->m_scene = parent->GetGameObject()->m_scene;
        go->m_layer = parent->GetGameObject()->m_layer;
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
    } else {
        go->m_scene = World::ActiveScene();
        go->m_scene->m_roots.push_back(go);
    }
    World::ObjectCreated(go);
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    World::ComponentAdded(raw);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    World::HierarchyChanged(this);
}

void GameObject::SetLayer(int layer) {
    SW_ASSERT(layer >= 0 && layer < 32, "layer out of range");
    if (layer >= 0 && layer < 32) m_layer = layer;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    World::ForEachGameObject([&](GameObject& go) {
        if (!found && go.ActiveInHierarchy() && go.Name() == name) found = &go;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::ForEachGameObject([&](GameObject& go) {
        if (!found && go.ActiveInHierarchy() && go.CompareTag(tag)) found = &go;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> result;
    World::ForEachGameObject([&](GameObject& go) {
        if (go.ActiveInHierarchy() && go.CompareTag(tag)) result.push_back(&go);
    });
    return result;
}

}  // namespace Engine
