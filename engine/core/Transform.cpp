#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Assert.h"

namespace Engine {

void Transform::MarkDirty() {
    if (m_watched) ++s_watchedStamp;
    if (m_dirty) return;  // children of a dirty transform are dirty already
    m_dirty = true;
    for (Transform* child : m_children) child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    m_localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    m_localScale = scale;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return Math::EulerAngles(m_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (m_dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                          glm::scale(glm::mat4(1.0f), m_localScale);
        if (m_parent) {
            m_localToWorld = m_parent->LocalToWorldMatrix() * local;
            m_worldRotation = glm::normalize(m_parent->Rotation() * m_localRotation);
        } else {
            m_localToWorld = local;
            m_worldRotation = m_localRotation;
        }
        m_dirty = false;
    }
    return m_localToWorld;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    LocalToWorldMatrix();
    return m_worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const { return Math::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Math::Euler(degrees)); }

glm::vec3 Transform::LossyScale() const { return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(vector, 0.0f));
}

void Transform::Translate(const glm::vec3& translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    glm::quat delta = Math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) SetLocalRotation(m_localRotation * delta);
    else SetRotation(delta * Rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp) {
    glm::vec3 forward = worldPosition - Position();
    if (glm::length(forward) < 1e-6f) return;
    SetRotation(Math::LookRotation(forward, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        SW_ASSERT(false, "a transform cannot become a child of itself or of its own children");
        return;
    }
    GameObject* go = GetGameObject();
    // Both going: this is how the end of the frame marks a hierarchy it is tearing down, and a
    // child taken out of it from OnDisable or OnDestroy would have had its OnDestroy and live on
    if (m_parent && go->IsDestroying() && m_parent->GetGameObject()->IsDestroying()) {
        SW_ASSERT(false, "a child cannot leave a hierarchy that is being destroyed");
        return;
    }
    if (m_watched) ++s_watchedStructureStamp;
    glm::vec3 worldPosition = Position();
    glm::quat worldRotation = Rotation();
    glm::vec3 worldScale = LossyScale();

    Scene* scene = go->GetScene();
    if (m_parent) std::erase(m_parent->m_children, this);
    else if (scene) std::erase(scene->m_roots, go);

    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        Scene* parentScene = parent->GetGameObject()->GetScene();
        if (parentScene != scene) World::MoveToScene(go, parentScene);
    } else if (scene) {
        scene->m_roots.push_back(go);
    }

    if (worldPositionStays) {
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        auto safeDivide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        m_localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRotation) : worldRotation;
        m_localScale = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                        safeDivide(worldScale.z, parentScale.z)};
    }
    m_dirty = false;
    MarkDirty();
    World::HierarchyChanged(go);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    SW_ASSERT(index >= 0 && index < ChildCount(), "child index out of range");
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[size_t(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        if (slash == std::string_view::npos || !next) return const_cast<Transform*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (m_parent) {
        auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
        return int(it - m_parent->m_children.begin());
    }
    Scene* scene = GetGameObject()->GetScene();
    if (!scene) return 0;
    auto it = std::find(scene->m_roots.begin(), scene->m_roots.end(), GetGameObject());
    return int(it - scene->m_roots.begin());
}

namespace {
template <class T>
void MoveWithin(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    size_t at = size_t(std::clamp(index, 0, int(list.size())));
    list.insert(list.begin() + std::ptrdiff_t(at), item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (m_watched) ++s_watchedStamp, ++s_watchedStructureStamp;
    if (m_parent) {
        MoveWithin(m_parent->m_children, const_cast<Transform*>(this), index);
    } else if (Scene* scene = GetGameObject()->GetScene()) {
        MoveWithin(scene->m_roots, GetGameObject(), index);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    auto children = m_children;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

}  // namespace Engine
