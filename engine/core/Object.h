#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace Engine {

// Base of game objects and components: a name, a registry slot, and destruction that
// takes effect at the end of the frame, so the caller can still use the object meanwhile.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A component's name is its game object's name
    virtual const std::string& Name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }
    ObjectId Id() const { return m_id; }
    // Destruction was asked for; the object goes at the end of this frame (or after its delay)
    bool IsDestroying() const { return m_destroying; }

    // Game objects take their children and components with them. `delay` is in game seconds.
    static void Destroy(Object* object, float delay = 0.0f);
    // Keeps a root game object (or the object of a component) across scene loads
    static void DontDestroyOnLoad(Object* object);

protected:
    explicit Object(std::string name);

private:
    friend class World;
    friend ObjectId Detail::IdOf(const Object*);

    ObjectId m_id;
    std::string m_name;
    bool m_destroying = false;
};

}  // namespace Engine
