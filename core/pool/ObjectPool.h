#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/IEventListener.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Helpers {

class ObjectPool;

// One copy lent by a pool. Empty (IsValid() false) when the pool had none free
class ObjectHandle {
public:
    // The copy is set and not destroyed
    bool IsValid() const { return bool(obj); }
    // Gives the copy back to its pool (if the pool still exists) and empties the handle;
    // freeing an empty handle does nothing
    void Free();

    Engine::Handle<Engine::GameObject> obj;
    Engine::Handle<ObjectPool> pool;
    int indexInPool = -1;

private:
    friend class ObjectPool;
    // Which lending of the slot this handle is for, so a handle kept past a mass return
    // cannot take the copy back from its next borrower
    uint32_t m_lease = 0;
};

// Keeps `m_capacity` inactive copies of one template under its object and lends them out.
// Everything lent comes back when a level starts loading or the active scene changes
class ObjectPool : public Engine::Behaviour, public IEventListener {
public:
    static void Describe(Engine::FieldList<ObjectPool>& f);

    // Once, by the pool's owner, before the first AcquireObject; a second call does nothing
    void Init();
    // The first free copy, activated and placed (world position and rotation, local scale);
    // the template's rotation and scale where none is given. Logs a warning and returns an
    // empty handle when every copy is lent
    ObjectHandle AcquireObject(const glm::vec3& position, std::optional<glm::quat> rotation = std::nullopt,
                               std::optional<glm::vec3> scale = std::nullopt);
    void FreeObject(const ObjectHandle& handle);
    void FreeAllObjects();

    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override;

    bool Initialized() const { return m_initialized; }
    int Capacity() const { return m_capacity; }
    // Pools made in code rather than in a template
    void SetPrefab(Engine::AssetRef<Engine::Template> prefab) { m_prefab = std::move(prefab); }
    void SetCapacity(int capacity) { m_capacity = capacity; }

    ~ObjectPool() override;

protected:
    void OnDestroy() override;

private:
    void Return(size_t index);
    // Also from the destructor: a pool whose object never became active gets no OnDestroy
    void Unsubscribe();

    Engine::AssetRef<Engine::Template> m_prefab;
    int m_capacity = 100;
    bool m_initialized = false;
    std::vector<Engine::Handle<Engine::GameObject>> m_objects;
    std::vector<bool> m_objectsInUse;
    std::vector<uint32_t> m_leases;
    glm::quat m_prefabDefaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_prefabDefaultScale{1.0f};
    int m_sceneChangedListener = -1;
};

}  // namespace Helpers
