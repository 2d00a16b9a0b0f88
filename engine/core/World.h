#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {

// Everything that lives in the scene graph: the object registry, the loaded scenes, the
// per-frame lists and the destruction queue. The frame loop drives it pass by pass.
class World {
public:
    using SceneBuilder = std::function<void(Scene& scene)>;
    using SceneChangedListener = std::function<void(Scene* previous, Scene* next)>;

    static Scene* ActiveScene();
    static bool SetActiveScene(Scene* scene);
    // An empty loaded scene made at run time
    static Scene* CreateScene(std::string name);
    static std::vector<Scene*> LoadedScenes();
    // The scene of the objects kept across loads, made on first use
    static Scene* DontDestroyOnLoadScene();

    // Scenes that can be loaded by name or by build index (their registration order)
    static void RegisterScene(std::string name, SceneBuilder build);
    // The load happens at the end of the frame: every loaded scene but the kept-objects
    // scene is destroyed, the new one is built and made active, then the notice goes out
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static int AddActiveSceneChangedListener(SceneChangedListener listener);
    static void RemoveActiveSceneChangedListener(int id);

    // Frame passes, in the order the frame loop runs them. A behaviour destroyed (with its
    // object or an ancestor) by one earlier in the same pass is skipped by the rest of it
    static void RunStartPass();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Destroys what was asked for this frame (and delayed destructions now due), then loads
    // the pending scene
    static void EndFrame();

    // While a scope is open, new objects and components are created without their Awake and
    // OnEnable; closing it runs them in creation order. Cancel() destroys what the scope
    // created instead, without any callback (a template that failed halfway)
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
        void Cancel();

    private:
        size_t m_mark;
        bool m_cancelled = false;
    };

    // Makes a root object a root of the active scene, last among its roots
    static void MoveRootToActiveScene(GameObject* root);

    static size_t GameObjectCount();
    static void ForEachGameObject(const std::function<void(GameObject&)>& visit);
    // Destroys every object (with their callbacks), forgets scenes and listeners, and starts
    // over with one empty active scene
    static void Reset();

    // Engine side: called when a behaviour that owns routines is deactivated or destroyed
    static void SetRoutineStopHandler(void (*handler)(Behaviour& owner));

private:
    friend class Object;
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    static ObjectId Register(Object* object);
    static void Release(Object* object);
    static void Adopt(std::unique_ptr<GameObject> object);
    static void ObjectCreated(GameObject* object);
    static void ComponentAdded(Component* component);
    static void KeepAcrossLoads(GameObject* object);
    static void RequestDestroy(Object* object, float delay);
    static void DestroyNow(Object* object);
    static void DestroyGameObjectNow(GameObject* object);
    static void DestroyComponentNow(Component* component);
    static void HierarchyChanged(GameObject* root);
    static void Reconcile(Behaviour* behaviour);
    static void RemoveFromPass(Behaviour* behaviour, int pass);
    static void RemoveFromAllPasses(Behaviour* behaviour);
    static void AddToPasses(Behaviour* behaviour);
    static void RunPass(int pass);
    static void MoveToScene(GameObject* root, Scene* scene);
    static void PerformSceneLoad();
};

}  // namespace Engine
