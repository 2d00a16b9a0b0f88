#pragma once

// Serialised fields. A record or component type lists its fields once, key and member:
//
//     struct LevelData {
//         std::string Name;
//         LevelIcon Icon = LevelIcon::Normal;
//         static void Describe(Engine::FieldList<LevelData>& f) {
//             f.Field("Name", &LevelData::Name).Required();
//             f.Field("Icon", &LevelData::Icon);
//         }
//     };
//
// and one generic reader fills it from JSON. Defaults live in the member initialisers; a key
// that is absent leaves its member alone. Unknown keys, missing required keys, wrong types,
// unknown enum names and dangling references are reported with file, object path and key.

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/DataReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace Engine {

using Json = nlohmann::json;

// Layers selected by name in data: ["Enemy", "Projectile_Enemy"]
struct LayerMask {
    uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

// Finds objects of the template being instantiated, for references between its objects
class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    // Path of names from the template's root, "" for the root itself; nullptr if none
    virtual GameObject* Resolve(std::string_view path) const = 0;
    // References are wired once every object of the template exists
    virtual void Defer(std::function<void()> fixup) = 0;
};

// Knows which addresses exist, so references to other assets are checked when read
class AssetDirectory {
public:
    virtual ~AssetDirectory() = default;
    virtual bool Exists(std::string_view address) const = 0;
};

// Where the reader is: file, object path and the key being read, for the report
class ReadContext {
public:
    ReadContext(DataReport& report, std::string file) : m_report(report), m_file(std::move(file)) {}

    void Error(std::string message);
    const std::string& File() const { return m_file; }
    // "Level3/Enemies/Walker:Enemy"
    std::string ObjectPath() const;
    void SetObjectPath(std::string path, std::string_view component = {}) {
        m_objectPath = std::move(path);
        m_component = component;
    }
    std::string KeyPath() const;
    DataReport& Report() { return m_report; }

    // The current key while a field is read: pushes on construction, pops on destruction.
    // Keys are kept as views: the JSON being read outlives the scope
    class KeyScope {
    public:
        KeyScope(ReadContext& ctx, std::string_view key) : m_ctx(ctx) { ctx.m_keys.push_back({key, 0, false}); }
        KeyScope(ReadContext& ctx, size_t index) : m_ctx(ctx) { ctx.m_keys.push_back({{}, index, true}); }
        ~KeyScope() { m_ctx.m_keys.pop_back(); }
        KeyScope(const KeyScope&) = delete;
        KeyScope& operator=(const KeyScope&) = delete;

    private:
        ReadContext& m_ctx;
    };

    ObjectResolver* objects = nullptr;       // set while a template is instantiated
    const AssetDirectory* assets = nullptr;  // set when addresses can be checked
    bool partial = false;                    // overrides: required keys may be absent

private:
    struct Key {
        std::string_view name;
        size_t index;
        bool isIndex;
    };
    DataReport& m_report;
    std::string m_file;
    std::string m_objectPath;
    std::string_view m_component;
    std::vector<Key> m_keys;
};

// Names of an enum's values in data. Specialise with SW_ENUM_NAMES
template <class E>
struct EnumNames;

#define SW_ENUM_NAMES(EnumType, ...) \
    template <> \
    struct Engine::EnumNames<EnumType> { \
        static constexpr std::pair<std::string_view, EnumType> values[] = {__VA_ARGS__}; \
    }

template <class E>
std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::values)
        if (v == value) return name;
    return {};
}

template <class Owner>
class FieldList;

template <class T>
concept DescribedRecord = requires(FieldList<T>& f) {
    T::Describe(f);
};

template <class T>
const FieldList<T>& FieldsOf();

// A reference to another asset by its address ("config/GameConfig", "enemies/Walker").
// Checked when read; what it points at is loaded by whoever uses it
template <class T>
struct AssetRef {
    std::string address;

    bool IsSet() const { return !address.empty(); }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

// How a value of type T is read from JSON; false (after reporting) on a mismatch
template <class T, class Enable = void>
struct FieldCodec;

namespace Detail {
std::string JsonTypeName(const Json& j);
bool ReadNumbers(const Json& j, float* out, size_t count, ReadContext& ctx);
}  // namespace Detail

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) return ctx.Error("expected true or false, found " + Detail::JsonTypeName(j)), false;
        out = j.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, ReadContext& ctx) {
        bool whole = j.is_number_integer() || (j.is_number_float() && std::isfinite(j.get<double>()) &&
                                               std::floor(j.get<double>()) == j.get<double>());
        if (!whole) return ctx.Error("expected a whole number, found " + Detail::JsonTypeName(j)), false;
        long double v = j.is_number_unsigned()  ? (long double)j.get<uint64_t>()
                        : j.is_number_integer() ? (long double)j.get<int64_t>()
                                                : (long double)j.get<double>();
        if (v < (long double)std::numeric_limits<T>::min() || v > (long double)std::numeric_limits<T>::max())
            return ctx.Error("number out of range"), false;
        out = T(v);
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& out, ReadContext& ctx) {
        if (!j.is_number()) return ctx.Error("expected a number, found " + Detail::JsonTypeName(j)), false;
        out = j.get<T>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a string, found " + Detail::JsonTypeName(j)), false;
        out = j.get<std::string>();
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& out, ReadContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected the name of a value, found " + Detail::JsonTypeName(j)), false;
        const std::string& name = j.get_ref<const std::string&>();
        for (const auto& [n, v] : EnumNames<E>::values)
            if (n == name) {
                out = v;
                return true;
            }
        std::string known;
        for (const auto& [n, v] : EnumNames<E>::values) known += (known.empty() ? "" : ", ") + std::string(n);
        ctx.Error("unknown value \"" + name + "\" (known: " + known + ")");
        return false;
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static bool Read(const Json& j, glm::vec<N, float, glm::defaultp>& out, ReadContext& ctx) {
        float values[N];
        if (!Detail::ReadNumbers(j, values, N, ctx)) return false;
        for (glm::length_t i = 0; i < N; ++i) out[i] = values[i];
        return true;
    }
};

// Rotations are authored as Euler degrees [x, y, z]
template <>
struct FieldCodec<glm::quat> {
    static bool Read(const Json& j, glm::quat& out, ReadContext& ctx);
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, ReadContext& ctx);
};

// [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...] or [[time, value, in, out], ...]
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& out, ReadContext& ctx);
};

// Layer names, or the raw mask as a number
template <>
struct FieldCodec<LayerMask> {
    static bool Read(const Json& j, LayerMask& out, ReadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected a list, found " + Detail::JsonTypeName(j)), false;
        // Sized first: elements are read in place, so deferred references into them stay valid
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::KeyScope scope(ctx, i);
            if constexpr (std::is_same_v<T, bool>) {
                // A list of flags packs its elements: read each through a plain bool
                bool flag = false;
                ok = FieldCodec<bool>::Read(j[i], flag, ctx) && ok;
                out[i] = flag;
            } else {
                ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
            }
        }
        return ok;
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static bool Read(const Json& j, AssetRef<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.address.clear();
            return true;
        }
        if (!j.is_string()) return ctx.Error("expected an asset address, found " + Detail::JsonTypeName(j)), false;
        std::string address = j.get<std::string>();
        if (ctx.assets && !address.empty() && !ctx.assets->Exists(address))
            return ctx.Error("dangling reference: no asset at \"" + address + "\""), false;
        out.address = std::move(address);
        return true;
    }
};

// A reference to an object of the same template by its path from the template's root
// ("" is the root); to a component, the component of that type on the object
template <class T>
struct FieldCodec<Handle<T>> {
    static bool Read(const Json& j, Handle<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) return ctx.Error("expected the path of an object, found " + Detail::JsonTypeName(j)), false;
        if (!ctx.objects) return ctx.Error("object references are only allowed in templates"), false;
        // The target may come later in the template: resolve once every object exists
        ObjectResolver* resolver = ctx.objects;
        DataIssue where{ctx.File(), ctx.ObjectPath(), ctx.KeyPath(), ""};
        DataReport* report = &ctx.Report();
        Handle<T>* slot = &out;
        resolver->Defer([slot, resolver, path = j.get<std::string>(), where, report] {
            GameObject* target = resolver->Resolve(path);
            T* found = nullptr;
            if (target) {
                if constexpr (std::is_same_v<T, GameObject>) found = target;
                else if constexpr (std::is_same_v<T, Transform>) found = target->GetTransform();
                else found = target->GetComponent<T>();
            }
            if (!found) {
                DataIssue issue = where;
                issue.message =
                    target ? "dangling reference: object \"" + path + "\" has no component of the referenced type"
                           : "dangling reference: no object \"" + path + "\" in this template";
                report->Add(std::move(issue));
                return;
            }
            *slot = Handle<T>(found);
        });
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<DescribedRecord<T>>> {
    static bool Read(const Json& j, T& out, ReadContext& ctx) { return FieldsOf<T>().Read(j, out, ctx); }
};

// The serialised fields of one type
template <class Owner>
class FieldList {
public:
    using Reader = std::function<bool(const Json&, Owner&, ReadContext&)>;

    template <class T, class Base>
    requires std::is_base_of_v<Base, Owner> FieldList& Field(std::string_view key, T Base::*member) {
        m_entries.push_back({std::string(key), false, [member](const Json& j, Owner& owner, ReadContext& ctx) {
                                 return FieldCodec<T>::Read(j, static_cast<Base&>(owner).*member, ctx);
                             }});
        return *this;
    }
    // A field read by hand, for members the plain form cannot name (a field of a member record)
    FieldList& Custom(std::string_view key, Reader read) {
        m_entries.push_back({std::string(key), false, std::move(read)});
        return *this;
    }
    // Marks the field added last as one the data must give
    FieldList& Required() {
        if (!m_entries.empty()) m_entries.back().required = true;
        return *this;
    }
    // The fields a base type declares, read into this type's base part
    template <class Base>
    requires std::is_base_of_v<Base, Owner> && DescribedRecord<Base> FieldList& Inherit() {
        for (const auto& entry : FieldsOf<Base>().Entries())
            m_entries.push_back({entry.key, entry.required,
                                 [read = entry.read](const Json& j, Owner& o, ReadContext& ctx) {
                                     return read(j, static_cast<Base&>(o), ctx);
                                 }});
        return *this;
    }

    // Reads an object of fields into `target`; goes on after a problem so every one is reported
    bool Read(const Json& object, Owner& target, ReadContext& ctx) const {
        if (!object.is_object())
            return ctx.Error("expected an object of fields, found " + Detail::JsonTypeName(object)), false;
        bool ok = true;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const Entry* entry = Find(it.key());
            ReadContext::KeyScope scope(ctx, it.key());
            if (!entry) {
                ctx.Error("unknown key");
                ok = false;
                continue;
            }
            ok = entry->read(it.value(), target, ctx) && ok;
        }
        if (!ctx.partial)
            for (const Entry& entry : m_entries)
                if (entry.required && !object.contains(entry.key)) {
                    ReadContext::KeyScope scope(ctx, entry.key);
                    ctx.Error("missing required key");
                    ok = false;
                }
        return ok;
    }

    struct Entry {
        std::string key;
        bool required;
        Reader read;
    };
    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

private:
    const Entry* Find(std::string_view key) const {
        for (const Entry& entry : m_entries)
            if (entry.key == key) return &entry;
        return nullptr;
    }
    std::vector<Entry> m_entries;
};

// Built once per type from its Describe
template <class T>
const FieldList<T>& FieldsOf() {
    static const FieldList<T> fields = [] {
        FieldList<T> list;
        if constexpr (DescribedRecord<T>) T::Describe(list);
        return list;
    }();
    return fields;
}

// Reads a record from JSON; problems go to `report` with `file` as their location
template <class T>
bool ReadRecord(const Json& j, T& out, DataReport& report, std::string file, const AssetDirectory* assets = nullptr) {
    ReadContext ctx(report, std::move(file));
    ctx.assets = assets;
    return FieldCodec<T>::Read(j, out, ctx);
}

}  // namespace Engine
