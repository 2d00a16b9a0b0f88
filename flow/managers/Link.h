#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace Game::Managers {

// A reference to a service the game manager reaches through one of its interfaces. A service
// that is an engine object is held by its handle, so once destroyed it reads as empty; any
// other service is owned elsewhere and must outlive the link
template <class I>
class Link {
public:
    Link() = default;
    Link(I* target) : m_target(target) {
        if (auto* object = dynamic_cast<Engine::Object*>(target)) {
            m_object = object;
            m_isObject = true;
        }
    }

    I* Get() const { return m_target && (!m_isObject || m_object) ? m_target : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    I* m_target = nullptr;
    Engine::Handle<Engine::Object> m_object;
    bool m_isObject = false;
};

// Every component of the loaded scenes that implements I, in creation order, active or not
template <class I>
std::vector<I*> FindImplementations() {
    std::vector<I*> found;
    Engine::World::ForEachGameObject([&found](Engine::GameObject& go) {
        for (I* implementation : go.GetComponents<I>()) found.push_back(implementation);
    });
    return found;
}

// The implementation of I on `near`'s object or among its children, else the first anywhere
template <class I>
I* FindImplementation(const Engine::Component& near) {
    if (I* own = near.GetComponentInChildren<I>(true)) return own;
    std::vector<I*> found = FindImplementations<I>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace Game::Managers
