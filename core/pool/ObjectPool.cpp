#include "core/pool/ObjectPool.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "core/events/LevelEvents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"

namespace Helpers {

using BaseEvents::LoadingLevelEvent;

void ObjectHandle::Free() {
    // An empty handle from a full pool has nothing to give back
    if (ObjectPool* owner = pool.Get(); owner && indexInPool >= 0) owner->FreeObject(*this);
    obj.Reset();
    pool.Reset();
    indexInPool = 0;
}

void ObjectPool::Describe(Engine::FieldList<ObjectPool>& f) {
    f.Field("m_prefab", &ObjectPool::m_prefab).Required();
    f.Field("m_capacity", &ObjectPool::m_capacity);
}

void ObjectPool::Init() {
    SW_ASSERT(!m_initialized, "object pool initialised twice");
    if (m_initialized) return;
    SW_ASSERT(m_prefab.IsSet(), "object pool without a template");
    std::shared_ptr<const Engine::Template> prefab = Engine::Assets::LoadTemplate(m_prefab);
    if (!prefab) return;

    m_objects.clear();
    m_objectsInUse.assign(size_t(std::max(m_capacity, 0)), false);
    m_leases.assign(m_objectsInUse.size(), 0);
    {
        // The copies are born inactive: no creation step runs until one is first lent
        Engine::World::ConstructionScope scope;
        for (size_t i = 0; i < m_objectsInUse.size(); ++i) {
            Engine::GameObject* copy = prefab->Instantiate(GetTransform());
            if (copy) copy->SetActive(false);
            m_objects.emplace_back(copy);
        }
    }
    // Placed under the pool, the first copy's local pose is the template's own
    if (!m_objects.empty() && m_objects.front()) {
        m_prefabDefaultRotation = m_objects.front()->GetTransform()->LocalRotation();
        m_prefabDefaultScale = m_objects.front()->GetTransform()->LocalScale();
    }

    Engine::Handle<ObjectPool> self(this);
    m_sceneChangedListener = Engine::World::AddActiveSceneChangedListener([self](Engine::Scene*, Engine::Scene*) {
        if (ObjectPool* pool = self.Get()) pool->FreeAllObjects();
    });
    EventManager::AddListener(this, LoadingLevelEvent::ID);
    m_initialized = true;
}

ObjectHandle ObjectPool::AcquireObject(const glm::vec3& position, std::optional<glm::quat> rotation,
                                       std::optional<glm::vec3> scale) {
    SW_ASSERT(m_initialized, "object pool used before Init");
    ObjectHandle handle;
    handle.pool = this;
    if (!m_initialized) return handle;

    for (size_t i = 0; i < m_objects.size(); ++i) {
        // A copy someone destroyed cannot be lent again
        Engine::GameObject* copy = m_objects[i].Get();
        if (m_objectsInUse[i] || !copy) continue;
        m_objectsInUse[i] = true;
        ++m_leases[i];
        copy->SetActive(true);
        Engine::Transform* transform = copy->GetTransform();
        transform->SetPosition(position);
        transform->SetRotation(rotation.value_or(m_prefabDefaultRotation));
        transform->SetLocalScale(scale.value_or(m_prefabDefaultScale));
        handle.obj = copy;
        handle.indexInPool = int(i);
        handle.m_lease = m_leases[i];
        return handle;
    }
    Engine::Log::Warning("POOL", "ObjectPool " + Name() + " capacity " + std::to_string(m_capacity) + " reached!");
    return handle;
}

void ObjectPool::FreeObject(const ObjectHandle& handle) {
    bool inRange = handle.indexInPool >= 0 && size_t(handle.indexInPool) < m_objects.size();
    SW_ASSERT(inRange, "object handle index outside its pool");
    if (!inRange) return;
    // Kept past a mass return, the handle no longer owns the copy
    if (handle.m_lease != m_leases[size_t(handle.indexInPool)]) return;
    Return(size_t(handle.indexInPool));
}

void ObjectPool::FreeAllObjects() {
    for (size_t i = 0; i < m_objects.size(); ++i) Return(i);
}

void ObjectPool::Return(size_t index) {
    if (Engine::GameObject* copy = m_objects[index].Get()) copy->SetActive(false);
    m_objectsInUse[index] = false;
}

void ObjectPool::OnEvent(const BaseEvents::BaseEvent& baseEvent) {
    if (baseEvent.id != LoadingLevelEvent::ID) return;
    if (!baseEvent.As<LoadingLevelEvent>().newSceneLoaded) FreeAllObjects();
}

void ObjectPool::OnDestroy() { Unsubscribe(); }

ObjectPool::~ObjectPool() { Unsubscribe(); }

void ObjectPool::Unsubscribe() {
    if (!m_initialized) return;
    EventManager::RemoveListener(this, LoadingLevelEvent::ID);
    Engine::World::RemoveActiveSceneChangedListener(m_sceneChangedListener);
    m_initialized = false;
}

}  // namespace Helpers
