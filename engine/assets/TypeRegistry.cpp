#include "engine/assets/TypeRegistry.h"

#include <memory>
#include <unordered_map>

#include "engine/platform/Assert.h"

namespace Engine {
namespace {

// Looked up by views on every component a template places: no string is built for it
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

template <class T>
using ByName = std::unordered_map<std::string, std::unique_ptr<T>, NameHash, std::equal_to<>>;

struct RegistryState {
    ByName<TypeRegistry::ComponentType> components;
    ByName<TypeRegistry::RecordType> records;
    std::unordered_map<std::type_index, std::string> names;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

void TypeRegistry::AddComponentType(ComponentType type) {
    RegistryState& s = State();
    auto existing = s.components.find(type.name);
    SW_ASSERT(existing == s.components.end() || existing->second->type == type.type,
              "two component types registered under one name");
    s.names.insert_or_assign(type.type, type.name);
    std::string name = type.name;
    s.components[name] = std::make_unique<ComponentType>(std::move(type));
}

void TypeRegistry::AddRecordType(RecordType type) {
    RegistryState& s = State();
    auto existing = s.records.find(type.name);
    SW_ASSERT(existing == s.records.end() || existing->second->type == type.type,
              "two record types registered under one name");
    s.names.insert_or_assign(type.type, type.name);
    std::string name = type.name;
    s.records[name] = std::make_unique<RecordType>(std::move(type));
}

const TypeRegistry::ComponentType* TypeRegistry::FindComponent(std::string_view name) {
    auto& components = State().components;
    auto it = components.find(name);
    return it == components.end() ? nullptr : it->second.get();
}

const TypeRegistry::RecordType* TypeRegistry::FindRecord(std::string_view name) {
    auto& records = State().records;
    auto it = records.find(name);
    return it == records.end() ? nullptr : it->second.get();
}

std::string_view TypeRegistry::NameOf(std::type_index type) {
    auto& names = State().names;
    auto it = names.find(type);
    return it == names.end() ? std::string_view() : std::string_view(it->second);
}

void TypeRegistry::Reset() { State() = RegistryState{}; }

}  // namespace Engine
