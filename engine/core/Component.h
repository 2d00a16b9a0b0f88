#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Something attached to a game object. The object owns it; it lives until the object
// does, or until it is destroyed on its own.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return m_gameObject; }
    Transform* GetTransform() const;
    const std::string& Name() const override;
    void SetName(std::string name) override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component();

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
};

}  // namespace Engine
