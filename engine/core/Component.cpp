#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace Engine {

Component::Component() : Object("") {}

Transform* Component::GetTransform() const { return m_gameObject->GetTransform(); }

const std::string& Component::Name() const { return m_gameObject ? m_gameObject->Name() : Object::Name(); }

void Component::SetName(std::string name) {
    if (m_gameObject) m_gameObject->SetName(std::move(name));
    else Object::SetName(std::move(name));
}

}  // namespace Engine
