#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A set of root game objects loaded together. Loading a scene replaces every loaded scene
// but the one that holds the objects kept across loads.
class Scene {
public:
    const std::string& Name() const { return m_name; }
    // -1 for scenes made at run time (and the kept-objects scene)
    int BuildIndex() const { return m_buildIndex; }
    bool IsLoaded() const { return m_loaded; }
    const std::vector<GameObject*>& RootObjects() const { return m_roots; }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}

    std::string m_name;
    int m_buildIndex = -1;
    bool m_loaded = true;
    std::vector<GameObject*> m_roots;  // in sibling order
};

}  // namespace Engine
