#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_set>

#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::unique_ptr<GameObject> owned;  // game objects are owned by their slot
    uint32_t generation = 1;
};

struct DelayedDestroy {
    ObjectId id;
    double dueGameTime;
};

struct RegisteredScene {
    std::string name;
    World::SceneBuilder build;
};

struct PassList {
    std::vector<Behaviour*> entries;
    size_t holes = 0;
    bool iterating = false;
};

struct WorldState {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
    size_t gameObjectCount = 0;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* keptScene = nullptr;
    std::vector<RegisteredScene> registeredScenes;
    int pendingLoad = -1;
    std::vector<std::pair<int, World::SceneChangedListener>> sceneChangedListeners;
    int nextListenerId = 1;

    PassList passes[Behaviour::PassCount];
    std::vector<Behaviour*> startPending;
    std::vector<ObjectId> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;

    int constructionDepth = 0;
    int teardownDepth = 0;           // inside the callbacks of a game object being destroyed now
    std::vector<ObjectId> deferred;  // objects and components created inside a construction scope
    void (*routineStopHandler)(Behaviour&) = nullptr;
};

// Never destroyed: objects still alive at exit would reach back into it from their destructors
WorldState& State() {
    static WorldState* state = new WorldState;
    return *state;
}

const char* PassName(int pass) {
    switch (pass) {
        case Behaviour::UpdatePass: return "Update";
        case Behaviour::FixedUpdatePass: return "FixedUpdate";
        default: return "LateUpdate";
    }
}

// A throwing callback must not take the frame down with it: log it and carry on
template <class F>
void Guarded(const Object* object, const char* callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("ENGINE", std::string("Exception in ") + callback + " of \"" + object->Name() + "\": " + e.what());
    } catch (...) {
        Log::Error("ENGINE", std::string("Unknown exception in ") + callback + " of \"" + object->Name() + "\"");
    }
}

void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->GetTransform()->Children()) CollectSubtree(child->GetGameObject(), out);
}

// Destruction was asked for the behaviour, its object or one of the object's ancestors
// after the queue held `mark` entries
bool DestroyedSince(const Behaviour* b, const std::vector<ObjectId>& queue, size_t mark) {
    auto asked = [&](const Object* object) {
        return object->IsDestroying() &&
               std::find(queue.begin() + std::ptrdiff_t(mark), queue.end(), object->Id()) != queue.end();
    };
    if (asked(b)) return true;
    for (const Transform* t = b->GetTransform(); t; t = t->Parent())
        if (asked(t->GetGameObject())) return true;
    return false;
}

Scene* EnsureActiveScene() {
    WorldState& s = State();
    if (!s.activeScene) s.activeScene = World::CreateScene("Main");
    return s.activeScene;
}

}  // namespace

// Object registry

Object* Detail::ResolveObject(ObjectId id) {
    WorldState& s = State();
    if (id.index == 0 || id.index >= s.slots.size()) return nullptr;
    const Slot& slot = s.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

ObjectId Detail::IdOf(const Object* object) { return object->m_id; }

ObjectId World::Register(Object* object) {
    WorldState& s = State();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = uint32_t(s.slots.size());
        s.slots.emplace_back();
    }
    s.slots[index].object = object;
    return {index, s.slots[index].generation};
}

void World::Release(Object* object) {
    WorldState& s = State();
    ObjectId id = object->m_id;
    if (id.index == 0 || id.index >= s.slots.size() || s.slots[id.index].object != object) return;
    Slot& slot = s.slots[id.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    s.freeSlots.push_back(id.index);
}

// Scenes

Scene* World::ActiveScene() { return EnsureActiveScene(); }

bool World::SetActiveScene(Scene* scene) {
    WorldState& s = State();
    if (!scene || !scene->m_loaded || scene == s.keptScene) return false;
    Scene* previous = s.activeScene;
    if (previous == scene) return true;
    s.activeScene = scene;
    auto listeners = s.sceneChangedListeners;
    for (auto& [id, listener] : listeners) listener(previous, scene);
    return true;
}

Scene* World::CreateScene(std::string name) {
    WorldState& s = State();
    s.scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), -1)));
    return s.scenes.back().get();
}

std::vector<Scene*> World::LoadedScenes() {
    EnsureActiveScene();
    std::vector<Scene*> result;
    for (auto& scene : State().scenes)
        if (scene->m_loaded) result.push_back(scene.get());
    return result;
}

Scene* World::DontDestroyOnLoadScene() {
    WorldState& s = State();
    if (!s.keptScene) {
        s.scenes.push_back(std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", -1)));
        s.keptScene = s.scenes.back().get();
    }
    return s.keptScene;
}

void World::RegisterScene(std::string name, SceneBuilder build) {
    State().registeredScenes.push_back({std::move(name), std::move(build)});
}

bool World::LoadScene(std::string_view name) {
    const auto& registered = State().registeredScenes;
    for (size_t i = 0; i < registered.size(); ++i)
        if (registered[i].name == name) return LoadScene(int(i));
    Log::Error("SCENE", "Scene \"" + std::string(name) + "\" is not registered");
    return false;
}

bool World::LoadScene(int buildIndex) {
    WorldState& s = State();
    if (buildIndex < 0 || size_t(buildIndex) >= s.registeredScenes.size()) {
        Log::Error("SCENE", "No scene with build index " + std::to_string(buildIndex));
        return false;
    }
    s.pendingLoad = buildIndex;
    return true;
}

int World::AddActiveSceneChangedListener(SceneChangedListener listener) {
    WorldState& s = State();
    int id = s.nextListenerId++;
    s.sceneChangedListeners.emplace_back(id, std::move(listener));
    return id;
}

void World::RemoveActiveSceneChangedListener(int id) {
    std::erase_if(State().sceneChangedListeners, [id](const auto& entry) { return entry.first == id; });
}

void World::PerformSceneLoad() {
    WorldState& s = State();
    int index = s.pendingLoad;
    s.pendingLoad = -1;
    Scene* previous = EnsureActiveScene();

    std::vector<Scene*> unloading;
    for (auto& scene : s.scenes)
        if (scene->m_loaded && scene.get() != s.keptScene) unloading.push_back(scene.get());
    for (Scene* scene : unloading) {
        // Re-read the roots each time: OnDestroy may spawn objects into this scene (they go
        // with it, or they would outlive the scene they point to) or keep some across the load
        while (!scene->m_roots.empty()) DestroyGameObjectNow(scene->m_roots.front());
        scene->m_loaded = false;
    }

    RegisteredScene& registered = s.registeredScenes[size_t(index)];
    s.scenes.push_back(std::unique_ptr<Scene>(new Scene(registered.name, index)));
    Scene* next = s.scenes.back().get();
    s.activeScene = next;
    auto build = registered.build;  // the builder may register scenes
    if (build) build(*next);

    auto listeners = s.sceneChangedListeners;
    for (auto& [id, listener] : listeners) listener(previous, next);

    std::erase_if(s.scenes, [](const std::unique_ptr<Scene>& scene) { return !scene->m_loaded; });
}

void World::MoveToScene(GameObject* root, Scene* scene) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) go->m_scene = scene;
}

// Creation and activation

void World::Adopt(std::unique_ptr<GameObject> object) {
    WorldState& s = State();
    GameObject* raw = object.get();
    s.slots[raw->m_id.index].owned = std::move(object);
    ++s.gameObjectCount;
}

void World::ObjectCreated(GameObject* object) {
    WorldState& s = State();
    if (s.constructionDepth > 0) s.deferred.push_back(object->m_id);
    // Only the transform so far, so this just settles the active flags
    HierarchyChanged(object);
}

void World::MoveRootToActiveScene(GameObject* root) {
    if (!root || root->m_transform->Parent()) return;
    Scene* active = ActiveScene();
    if (root->m_scene) std::erase(root->m_scene->m_roots, root);
    active->m_roots.push_back(root);
    if (root->m_scene != active) MoveToScene(root, active);
}

void World::KeepAcrossLoads(GameObject* go) {
    Scene* kept = DontDestroyOnLoadScene();
    Scene* from = go->m_scene;
    if (from == kept) return;
    if (from) std::erase(from->m_roots, go);
    kept->m_roots.push_back(go);
    MoveToScene(go, kept);
}

void World::ComponentAdded(Component* component) {
    WorldState& s = State();
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    // Added by OnDisable or OnDestroy to an object that is going now: it would be woken and
    // enabled after its object's callbacks ran, and freed without ever being disabled
    if (s.teardownDepth > 0 && component->m_gameObject->IsDestroying()) {
        component->m_destroying = true;
        return;
    }
    if (s.constructionDepth > 0) {
        s.deferred.push_back(component->m_id);
        if (behaviour) behaviour->m_deferred = true;
        return;
    }
    if (behaviour) Reconcile(behaviour);
}

void World::HierarchyChanged(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        Transform* parent = go->m_transform->Parent();
        go->m_activeInHierarchy = go->m_activeSelf && (!parent || parent->GetGameObject()->m_activeInHierarchy);
    }

    // Callbacks may change the hierarchy under us, so walk handles and re-check each one
    std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
    for (auto& handle : handles) {
        GameObject* go = handle.Get();
        if (!go) continue;
        for (size_t i = 0; i < go->m_components.size(); ++i)
            if (auto* behaviour = dynamic_cast<Behaviour*>(go->m_components[i].get())) Reconcile(behaviour);
    }
}

// Brings a behaviour's callbacks in line with its enabled flag and its object's activity
void World::Reconcile(Behaviour* b) {
    WorldState& s = State();
    // Created inside an open construction scope: its callbacks wait for the scope to close
    if (b->m_deferred) return;
    GameObject* go = b->m_gameObject;
    // Routines stop with their object's activity, whether or not the behaviour was enabled
    if (!go->m_activeInHierarchy && b->m_hasRoutines && s.routineStopHandler) s.routineStopHandler(*b);
    if (b->IsDestroying() && !b->m_activeAndEnabled) return;
    if (go->m_activeInHierarchy && !b->m_awoken && !b->IsDestroying()) {
        b->m_awoken = true;
        Guarded(b, "Awake", [b] { b->Awake(); });
    }
    bool want = b->m_enabled && go->m_activeInHierarchy && !b->IsDestroying();
    if (want == b->m_activeAndEnabled) return;
    b->m_activeAndEnabled = want;
    if (want) {
        if (!b->m_started) {
            if (!b->m_startPending) {
                b->m_startPending = true;
                s.startPending.push_back(b);
            }
        } else {
            AddToPasses(b);
        }
        Guarded(b, "OnEnable", [b] { b->OnEnable(); });
    } else {
        RemoveFromAllPasses(b);
        if (b->m_startPending) {
            b->m_startPending = false;
            std::erase(s.startPending, b);
        }
        Guarded(b, "OnDisable", [b] { b->OnDisable(); });
    }
}

World::ConstructionScope::ConstructionScope() : m_mark(State().deferred.size()) { ++State().constructionDepth; }

World::ConstructionScope::~ConstructionScope() {
    WorldState& s = State();
    --s.constructionDepth;
    std::vector<ObjectId> created(s.deferred.begin() + std::ptrdiff_t(m_mark), s.deferred.end());
    s.deferred.resize(m_mark);
    if (m_cancelled) return;
    if (s.constructionDepth > 0) {
        s.deferred.insert(s.deferred.end(), created.begin(), created.end());
        return;
    }
    // All released first, so a callback below that touches one not reached yet brings it up
    // to date instead of leaving it behind
    for (ObjectId id : created)
        if (auto* behaviour = dynamic_cast<Behaviour*>(Detail::ResolveObject(id))) behaviour->m_deferred = false;
    // Slots of the objects created here; a template places thousands, so no linear searches
    std::vector<bool> createdObjects(s.slots.size(), false);
    for (ObjectId id : created) createdObjects[id.index] = true;
    // Objects made by the callbacks below may take slots past the end of it
    auto createdHere = [&createdObjects](const GameObject* go) {
        return go->m_id.index < createdObjects.size() && createdObjects[go->m_id.index];
    };
    for (ObjectId id : created) {
        Object* object = Detail::ResolveObject(id);
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            // Parents were created first; their activation has covered the children already
            Transform* parent = go->m_transform->Parent();
            if (!parent || !createdHere(parent->GetGameObject())) HierarchyChanged(go);
        } else if (auto* behaviour = dynamic_cast<Behaviour*>(object)) {
            if (!createdHere(behaviour->m_gameObject)) Reconcile(behaviour);
        }
    }
}

void World::ConstructionScope::Cancel() {
    WorldState& s = State();
    m_cancelled = true;
    std::vector<ObjectId> created(s.deferred.begin() + std::ptrdiff_t(m_mark), s.deferred.end());
    // Newest first, so children and components go before what holds them
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        Object* object = Detail::ResolveObject(*it);
        if (!object) continue;
        if (auto* go = dynamic_cast<GameObject*>(object)) DestroyGameObjectNow(go);
        else DestroyComponentNow(static_cast<Component*>(object));
    }
}

// Per-frame passes

void World::AddToPasses(Behaviour* b) {
    WorldState& s = State();
    for (int pass = 0; pass < Behaviour::PassCount; ++pass) {
        if (!(b->m_overrides & (1u << pass)) || b->m_listIndex[pass] >= 0) continue;
        b->m_listIndex[pass] = int(s.passes[pass].entries.size());
        s.passes[pass].entries.push_back(b);
    }
}

void World::RemoveFromPass(Behaviour* b, int pass) {
    PassList& list = State().passes[pass];
    int index = b->m_listIndex[pass];
    if (index < 0) return;
    list.entries[size_t(index)] = nullptr;
    ++list.holes;
    b->m_listIndex[pass] = -1;
}

void World::RemoveFromAllPasses(Behaviour* b) {
    for (int pass = 0; pass < Behaviour::PassCount; ++pass) RemoveFromPass(b, pass);
}

void World::RunPass(int pass) {
    WorldState& s = State();
    PassList& list = s.passes[pass];
    list.iterating = true;
    const size_t count = list.entries.size();  // behaviours added meanwhile wait for the next frame
    const size_t queued = s.destroyQueue.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list.entries[i];
        if (!b) continue;
        // Destroyed by a behaviour earlier in this pass: the rest of the pass already sees it
        // as gone. Passes that begin later in the frame still run it, up to the end of the frame.
        if (s.destroyQueue.size() > queued && DestroyedSince(b, s.destroyQueue, queued)) continue;
        try {
            switch (pass) {
                case Behaviour::UpdatePass: b->Update(); break;
                case Behaviour::FixedUpdatePass: b->FixedUpdate(); break;
                default: b->LateUpdate(); break;
            }
        } catch (const std::exception& e) {
            Log::Error("ENGINE",
                       std::string("Exception in ") + PassName(pass) + " of \"" + b->Name() + "\": " + e.what());
        } catch (...) {
            Log::Error("ENGINE", std::string("Unknown exception in ") + PassName(pass) + " of \"" + b->Name() + "\"");
        }
    }
    list.iterating = false;
    // Close the gaps left by behaviours that went away, keeping the order
    if (list.holes > list.entries.size() / 4) {
        size_t out = 0;
        for (Behaviour* b : list.entries) {
            if (!b) continue;
            b->m_listIndex[pass] = int(out);
            list.entries[out++] = b;
        }
        list.entries.resize(out);
        list.holes = 0;
    }
}

void World::RunStartPass() {
    WorldState& s = State();
    while (!s.startPending.empty()) {
        std::vector<Behaviour*> pending;
        pending.swap(s.startPending);
        for (Behaviour* b : pending) {
            if (!b->m_startPending) continue;
            b->m_startPending = false;
            b->m_started = true;
            Guarded(b, "Start", [b] { b->Start(); });
            if (b->m_activeAndEnabled) AddToPasses(b);
        }
    }
}

void World::RunFixedUpdate() { RunPass(Behaviour::FixedUpdatePass); }
void World::RunUpdate() { RunPass(Behaviour::UpdatePass); }
void World::RunLateUpdate() { RunPass(Behaviour::LateUpdatePass); }

// Destruction

void World::RequestDestroy(Object* object, float delay) {
    WorldState& s = State();
    if (auto* transform = dynamic_cast<Transform*>(object)) {
        SW_ASSERT(false, "a transform cannot be destroyed; destroy its game object");
        (void)transform;
        return;
    }
    if (delay > 0.0f) {
        s.delayedDestroys.push_back({object->m_id, Time::GameTime() + delay});
        return;
    }
    if (object->m_destroying) return;
    object->m_destroying = true;
    s.destroyQueue.push_back(object->m_id);
}

void World::EndFrame() {
    WorldState& s = State();
    double now = Time::GameTime();
    for (size_t i = 0; i < s.delayedDestroys.size();) {
        if (s.delayedDestroys[i].dueGameTime <= now) {
            if (Object* object = Detail::ResolveObject(s.delayedDestroys[i].id)) RequestDestroy(object, 0.0f);
            s.delayedDestroys[i] = s.delayedDestroys.back();
            s.delayedDestroys.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; those go in this frame too
    auto destroyQueued = [&s] {
        while (!s.destroyQueue.empty()) {
            std::vector<ObjectId> queue;
            queue.swap(s.destroyQueue);
            for (ObjectId id : queue)
                if (Object* object = Detail::ResolveObject(id)) DestroyNow(object);
        }
    };
    destroyQueued();
    if (s.pendingLoad >= 0) {
        PerformSceneLoad();
        // And so do the destructions the unload and the new scene's Awake asked for
        destroyQueued();
    }
}

void World::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyGameObjectNow(go);
    else DestroyComponentNow(static_cast<Component*>(object));
}

void World::DestroyComponentNow(Component* component) {
    WorldState& s = State();
    component->m_destroying = true;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        Reconcile(b);  // OnDisable if it was enabled
        if (b->m_awoken) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        if (b->m_hasRoutines && s.routineStopHandler) s.routineStopHandler(*b);
    }
    GameObject* owner = component->m_gameObject;
    Release(component);
    auto& list = owner->m_components;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyGameObjectNow(GameObject* root) {
    WorldState& s = State();
    // Disable and destroy callbacks first, for the whole subtree, parents before children.
    // Objects a callback adds under the subtree meanwhile are caught by the next round.
    std::vector<GameObject*> done;
    ++s.teardownDepth;
    for (;;) {
        std::vector<GameObject*> subtree;
        CollectSubtree(root, subtree);
        std::vector<GameObject*> fresh;
        for (GameObject* go : subtree)
            if (std::find(done.begin(), done.end(), go) == done.end()) fresh.push_back(go);
        if (fresh.empty()) break;
        for (GameObject* go : fresh) go->m_destroying = true;
        for (GameObject* go : fresh)
            for (size_t i = 0; i < go->m_components.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get())) {
                    b->m_destroying = true;
                    Reconcile(b);
                }
        for (GameObject* go : fresh)
            for (size_t i = 0; i < go->m_components.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(go->m_components[i].get())) {
                    if (b->m_awoken) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
                    if (b->m_hasRoutines && s.routineStopHandler) s.routineStopHandler(*b);
                }
        done.insert(done.end(), fresh.begin(), fresh.end());
    }
    --s.teardownDepth;

    // Unlink from the parent or the scene, then free children before parents
    Transform* transform = root->m_transform;
    if (Transform* parent = transform->Parent()) std::erase(parent->m_children, transform);
    else if (root->m_scene) std::erase(root->m_scene->m_roots, root);
    transform->m_parent = nullptr;

    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // One pass over the start list for the whole subtree, not one per behaviour, and while the
    // behaviours are still alive: freed addresses may be handed out again by their destructors
    std::unordered_set<Behaviour*> leavingStartList;
    for (GameObject* go : subtree)
        for (auto& component : go->m_components)
            if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && b->m_startPending) leavingStartList.insert(b);
    if (!leavingStartList.empty())
        std::erase_if(s.startPending, [&](Behaviour* b) { return leavingStartList.count(b) > 0; });
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        for (auto& component : go->m_components) {
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) RemoveFromAllPasses(b);
            Release(component.get());
        }
        go->m_transform->m_children.clear();
        uint32_t index = go->m_id.index;
        Release(go);
        --s.gameObjectCount;
        std::unique_ptr<GameObject> owned = std::move(s.slots[index].owned);
    }
}

size_t World::GameObjectCount() { return State().gameObjectCount; }

void World::ForEachGameObject(const std::function<void(GameObject&)>& visit) {
    WorldState& s = State();
    for (size_t i = 1; i < s.slots.size(); ++i)
        if (s.slots[i].owned && !s.slots[i].owned->IsDestroying()) visit(*s.slots[i].owned);
}

void World::Reset() {
    WorldState& s = State();
    for (int round = 0; round < 8 && s.gameObjectCount > 0; ++round) {
        // Handles: a callback may pull a root into a hierarchy destroyed before it
        std::vector<Handle<GameObject>> roots;
        for (auto& scene : s.scenes)
            for (GameObject* root : scene->m_roots) roots.emplace_back(root);
        for (auto& root : roots)
            if (GameObject* go = root.Get()) DestroyGameObjectNow(go);
    }
    SW_ASSERT(s.gameObjectCount == 0, "objects outlived the world reset");
    auto handler = s.routineStopHandler;
    std::vector<Slot> slots;
    slots.swap(s.slots);  // freed after the state is clean, keeping generations would not matter
    s = WorldState{};
    // Generations keep counting so handles from before the reset stay empty
    s.slots.resize(slots.size());
    for (size_t i = 1; i < slots.size(); ++i) {
        s.slots[i].generation = slots[i].generation + 1;
        if (s.slots[i].generation == 0) s.slots[i].generation = 1;
        s.freeSlots.push_back(uint32_t(slots.size() - i));
    }
    s.routineStopHandler = handler;
}

void World::SetRoutineStopHandler(void (*handler)(Behaviour& owner)) { State().routineStopHandler = handler; }

}  // namespace Engine
