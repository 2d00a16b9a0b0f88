#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine {

class Object;

// Slot of an engine object in the object registry. A slot is reused once its object is
// gone, with a new generation, so an id held past its object's life never resolves again.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation

    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

namespace Detail {
// The live object in that slot, or nullptr
Object* ResolveObject(ObjectId id);
ObjectId IdOf(const Object* object);
}  // namespace Detail

// Non-owning reference to a game object or component that reads as empty once the
// object is destroyed (at the end of the frame its destruction was asked for).
// T may be incomplete where a handle is only stored or copied.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : m_id(object ? Detail::IdOf(object) : ObjectId{}) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return static_cast<T*>(Detail::ResolveObject(m_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId m_id;
};

}  // namespace Engine
