#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"

namespace Engine {

// The component and record types data may name. Each registers once, at start-up, under
// the name data uses ("LevelPrefabLoader", "GameConfig"); its fields come from its Describe.
class TypeRegistry {
public:
    struct ComponentType {
        std::string name;
        std::type_index type;
        std::function<Component*(GameObject&)> add;
        std::function<bool(const Json& fields, Component& target, ReadContext& ctx)> read;
    };
    struct RecordType {
        std::string name;
        std::type_index type;
        // Reads the fields into a fresh record, only to check them
        std::function<bool(const Json& fields, ReadContext& ctx)> check;
    };

    template <class T>
    requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    static void RegisterComponent(std::string name) {
        AddComponentType({std::move(name), std::type_index(typeid(T)),
                          [](GameObject& go) -> Component* { return go.AddComponent<T>(); },
                          [](const Json& fields, Component& target, ReadContext& ctx) {
                              return FieldsOf<T>().Read(fields, static_cast<T&>(target), ctx);
                          }});
    }

    template <class T>
    static void RegisterRecord(std::string name) {
        AddRecordType({std::move(name), std::type_index(typeid(T)), [](const Json& fields, ReadContext& ctx) {
                           T scratch{};
                           return FieldCodec<T>::Read(fields, scratch, ctx);
                       }});
    }

    static const ComponentType* FindComponent(std::string_view name);
    static const RecordType* FindRecord(std::string_view name);
    // The registered name of a type, empty when it was never registered
    static std::string_view NameOf(std::type_index type);
    template <class T>
    static std::string_view NameOf() {
        return NameOf(std::type_index(typeid(T)));
    }

    static void Reset();

private:
    static void AddComponentType(ComponentType type);
    static void AddRecordType(RecordType type);
};

}  // namespace Engine
