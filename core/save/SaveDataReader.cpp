#include <array>
#include <bit>
#include <cstring>

#include "core/save/NrbfFormat.h"
#include "core/save/SaveDataCodec.h"

namespace Helpers {

namespace {

using namespace Nrbf;
using Assets::Scripts::Game::IntList;
using Assets::Scripts::Game::SaveData;
using Assets::Scripts::Game::SaveDataMembers;
using Assets::Scripts::Game::SaveMember;
using Assets::Scripts::Game::SaveMemberKind;
using Assets::Scripts::Game::Settings;
using Assets::Scripts::Game::SettingsMember;
using Assets::Scripts::Game::SettingsMembers;

// The reader knows exactly four classes. Names in the stream are only ever compared with
// these; nothing is looked up by a name the stream supplies. Objects of any other class (a
// later build's additions, the system classes they use) are read past, as the formatter
// does with members a class lacks: their values are skipped by their declared types.
enum class ClassKind : uint8_t { SaveData, Settings, IntList, WeaponType, Other };
// What an object-valued member must point at
enum class Target : uint8_t { None, SaveData, Settings, IntList, WeaponType, Int32Array, Other };

// Objects inside objects written in place: the known graph is three deep, and the formatter
// writes nested objects after their holder, so only a crafted stream goes far past that
constexpr int kMaxDepth = 16;
// A member the known class does not have
constexpr uint8_t kUnknownMember = 0xFF;

const char* ClassName(ClassKind kind) {
    switch (kind) {
        case ClassKind::SaveData: return "SaveData";
        case ClassKind::Settings: return "Settings";
        case ClassKind::IntList: return "List<int>";
        case ClassKind::WeaponType: return "WeaponType";
        case ClassKind::Other: return "class the game does not know";
    }
    return "?";
}

// One member of a known class: its name, how it is encoded, and what it points at
struct SchemaMember {
    std::string_view name;
    BinaryType binaryType;
    PrimitiveType primitive;  // for Primitive and PrimitiveArray
    Target target;            // for object-valued members
};

constexpr size_t kMaxMembers = 33;

struct Schema {
    std::array<SchemaMember, kMaxMembers> members{};
    size_t count = 0;
};

SchemaMember FromKind(std::string_view name, SaveMemberKind kind) {
    switch (kind) {
        case SaveMemberKind::Bool: return {name, BinaryType::Primitive, PrimitiveType::Boolean, Target::None};
        case SaveMemberKind::Int32: return {name, BinaryType::Primitive, PrimitiveType::Int32, Target::None};
        case SaveMemberKind::Int64: return {name, BinaryType::Primitive, PrimitiveType::Int64, Target::None};
        case SaveMemberKind::Single: return {name, BinaryType::Primitive, PrimitiveType::Single, Target::None};
        case SaveMemberKind::Settings: return {name, BinaryType::Class, PrimitiveType::Null, Target::Settings};
        case SaveMemberKind::IntList: return {name, BinaryType::SystemClass, PrimitiveType::Null, Target::IntList};
        case SaveMemberKind::WeaponType: return {name, BinaryType::Class, PrimitiveType::Null, Target::WeaponType};
    }
    return {};
}

struct Schemas {
    Schema saveData, settings, intList, weaponType, empty;
    std::span<const SaveMember> saveMembers = SaveDataMembers();
    std::span<const SettingsMember> settingsMembers = SettingsMembers();
    // What a SaveData record holds before its values are read: the formatter runs no
    // constructor, so whatever the stream lacks stays zero, false or null
    SaveData zeroed;

    Schemas() {
        for (const SaveMember& m : saveMembers) {
            switch (m.Kind()) {
                case SaveMemberKind::Bool: m.Of<bool>(zeroed) = false; break;
                case SaveMemberKind::Int32: m.Of<int32_t>(zeroed) = 0; break;
                case SaveMemberKind::Int64: m.Of<int64_t>(zeroed) = 0; break;
                case SaveMemberKind::Single: m.Of<float>(zeroed) = 0.0f; break;
                case SaveMemberKind::Settings: m.Of<std::optional<Settings>>(zeroed).reset(); break;
                case SaveMemberKind::IntList: m.Of<std::optional<IntList>>(zeroed).reset(); break;
                case SaveMemberKind::WeaponType:
                    m.Of<Data::Enums::WeaponType>(zeroed) = Data::Enums::WeaponType::Sword;
                    break;
            }
        }
        for (const SaveMember& m : SaveDataMembers()) saveData.members[saveData.count++] = FromKind(m.name, m.Kind());
        for (const SettingsMember& m : SettingsMembers())
            settings.members[settings.count++] = FromKind(m.name, m.Kind());
        intList.members[intList.count++] = {kListItemsMember, BinaryType::PrimitiveArray, PrimitiveType::Int32,
                                            Target::Int32Array};
        intList.members[intList.count++] = FromKind(kListSizeMember, SaveMemberKind::Int32);
        intList.members[intList.count++] = FromKind(kListVersionMember, SaveMemberKind::Int32);
        weaponType.members[weaponType.count++] = FromKind(kEnumValueMember, SaveMemberKind::Int32);
    }

    const Schema& Of(ClassKind kind) const {
        switch (kind) {
            case ClassKind::SaveData: return saveData;
            case ClassKind::Settings: return settings;
            case ClassKind::IntList: return intList;
            case ClassKind::WeaponType: return weaponType;
            case ClassKind::Other: break;
        }
        return empty;
    }
};

const Schemas& KnownSchemas() {
    static const Schemas schemas;
    return schemas;
}

// How one member of a class record is written (its binary type and, for primitives and
// primitive arrays, which primitive) and the schema member it fills, or kUnknownMember
struct MemberCode {
    BinaryType binaryType;
    PrimitiveType primitive;
    uint8_t schemaIndex;
};

// The members of one class record in stream order
struct ClassMeta {
    ClassKind kind;
    uint32_t first;  // into ReadScratch::codes
    uint32_t count;
};

// Bytes of a primitive value of fixed size; 0 for the ones of variable size (Char, Decimal,
// String) and for codes that are no primitive type
size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

// A primitive type a value can be written as (not Null or String, which are object records)
bool IsValuePrimitive(uint8_t code) {
    auto type = static_cast<PrimitiveType>(code);
    return FixedSize(type) > 0 || type == PrimitiveType::Char || type == PrimitiveType::Decimal;
}

// Whether a value stored as `from` fits a member of type `to` exactly, as the formatter
// widens it: smaller integers into larger ones, small integers into a float
bool Widens(PrimitiveType from, PrimitiveType to) {
    if (from == to) return true;
    bool small = from == PrimitiveType::Byte || from == PrimitiveType::SByte || from == PrimitiveType::Int16 ||
                 from == PrimitiveType::UInt16;
    switch (to) {
        case PrimitiveType::Int32:
        case PrimitiveType::Single: return small;
        case PrimitiveType::Int64: return small || from == PrimitiveType::Int32 || from == PrimitiveType::UInt32;
        default: return false;
    }
}

struct RawSaveData {
    SaveData data;
    std::array<int32_t, kMaxMembers> links{};  // object-valued members by schema index; 0 is null
};
struct RawList {
    int32_t items = 0;
    int32_t size = 0;
    int32_t version = 0;
};
struct RawArray {
    size_t offset = 0;  // of the first value in the stream
    int32_t length = 0;
};

// Where an object of the stream went
struct ObjectEntry {
    Target kind;
    uint32_t index;  // into the vector of its kind
    int32_t meta;    // index of the class metadata its record carried, or -1
};

// Open addressing on the non-zero ids of the stream, so that crafted files with many
// objects cost linear time
class IdMap {
public:
    IdMap() : m_slots(16) {}

    // False when the id is already taken. Id 0 marks a free slot; callers refuse it first.
    bool Insert(int32_t id, uint32_t value) {
        if (id == 0) return false;
        if ((m_count + 1) * 2 > m_slots.size()) Grow();
        Slot& slot = Find(id);
        if (slot.id == id) return false;
        slot = {id, value};
        ++m_count;
        return true;
    }
    const uint32_t* Get(int32_t id) const {
        if (id == 0) return nullptr;
        const Slot& slot = const_cast<IdMap*>(this)->Find(id);
        return slot.id == id ? &slot.value : nullptr;
    }

    // Keeps a small table for the next stream; a large one (a crafted stream) is let go
    void Clear() {
        if (m_slots.size() > kKeptSlots) m_slots = std::vector<Slot>(16);
        else std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_count = 0;
    }

private:
    static constexpr size_t kKeptSlots = 1024;

    struct Slot {
        int32_t id = 0;
        uint32_t value = 0;
    };

    Slot& Find(int32_t id) {
        size_t mask = m_slots.size() - 1;
        size_t i = (static_cast<uint32_t>(id) * 0x9E3779B1u) & mask;
        while (m_slots[i].id != 0 && m_slots[i].id != id) i = (i + 1) & mask;
        return m_slots[i];
    }
    void Grow() {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& s : old)
            if (s.id != 0) Find(s.id) = s;
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        uint8_t c = static_cast<uint8_t>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            uint8_t cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// A name for an error message: printable ASCII as it stands, the rest escaped, cut short
std::string Printable(std::string_view s) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < s.size() && i < 80; ++i) {
        uint8_t c = static_cast<uint8_t>(s[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (s.size() > 80) out += "...";
    return "\"" + out + "\"";
}

bool IsGameLibrary(std::string_view name) {
    // Other versions of the same assembly are the same classes
    return name == kGameAssembly ||
           (name.starts_with(kGameAssembly) && name.substr(kGameAssembly.size()).starts_with(","));
}

// The tables of one read. Each thread keeps its own between reads, so a read of an ordinary
// file allocates nothing but the record it returns.
struct ReadScratch {
    IdMap objects;
    IdMap libraries;
    std::vector<ObjectEntry> entries;
    std::vector<ClassMeta> metas;
    std::vector<MemberCode> codes;
    std::vector<RawSaveData> saveDatas;
    std::vector<Settings> settings;
    std::vector<RawList> lists;
    std::vector<RawArray> arrays;
    std::vector<int32_t> enums;

    void Clear() {
        objects.Clear();
        libraries.Clear();
        Clear(entries);
        Clear(metas);
        Clear(codes);
        Clear(saveDatas);
        Clear(settings);
        Clear(lists);
        Clear(arrays);
        Clear(enums);
    }

private:
    template <class T>
    static void Clear(std::vector<T>& v) {
        if (v.capacity() > 256) std::vector<T>().swap(v);
        else v.clear();
    }
};

class StreamReader {
public:
    StreamReader(std::span<const uint8_t> bytes, ReadScratch& scratch) : m_bytes(bytes), m_scratch(scratch) {}
    // Lets go of what a crafted stream made large at once, not at the next read
    ~StreamReader() { m_scratch.Clear(); }
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    std::optional<SaveData> Read(std::string* error) {
        int32_t rootId = Header();
        while (Ok()) {
            size_t at = m_pos;
            auto type = static_cast<RecordType>(U8());
            if (!Ok()) break;
            if (type == RecordType::MessageEnd) {
                m_ended = true;
                break;
            }
            if (type == RecordType::BinaryLibrary) {
                Library();
            } else if (IsClassRecord(type)) {
                ClassRecord(type, 0);
            } else if (IsArrayRecord(type)) {
                ArrayRecord(type, 0);
            } else if (type == RecordType::BinaryObjectString) {
                StringRecord();
            } else {
                FailAt(at, "unexpected record type " + std::to_string(static_cast<int>(type)));
            }
        }
        std::optional<SaveData> result;
        if (Ok()) result = Resolve(rootId);
        if (!result && error) *error = m_error;
        return result;
    }

private:
    // Reading

    bool Ok() const { return m_error.empty(); }
    size_t Left() const { return m_pos <= m_bytes.size() ? m_bytes.size() - m_pos : 0; }

    void FailAt(size_t offset, const std::string& message) {
        if (Ok()) m_error = message + " at byte " + std::to_string(offset);
    }
    void Fail(const std::string& message) { FailAt(m_pos, message); }
    void Truncated() { Fail("the stream ends early"); }

    bool Need(size_t n) {
        if (!Ok()) return false;
        if (Left() < n) {
            Truncated();
            return false;
        }
        return true;
    }

    // Little-endian whatever the host
    template <class T>
    T Raw() {
        if (!Need(sizeof(T))) return 0;
        T v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, m_bytes.data() + m_pos, sizeof(T));
        } else {
            for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(m_bytes[m_pos + i]) << (8 * i);
        }
        m_pos += sizeof(T);
        return v;
    }
    uint8_t U8() { return Raw<uint8_t>(); }
    int32_t I32() { return static_cast<int32_t>(Raw<uint32_t>()); }
    int64_t I64() { return static_cast<int64_t>(Raw<uint64_t>()); }
    float F32() { return std::bit_cast<float>(Raw<uint32_t>()); }

    // The byte length in 7-bit groups, at most five bytes and below 2^31, then the bytes.
    // The view is into the stream; names are checked for UTF-8 where they matter.
    std::string_view String() {
        size_t at = m_pos;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = U8();
            if (!Ok()) return {};
            if (i == 4 && b > 0x07) {
                FailAt(at, "a string length does not fit in 31 bits");
                return {};
            }
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (!Need(length)) return {};
        std::string_view s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return s;
    }

    // Counts come from the stream: each entry needs at least `entryBytes` more bytes
    int32_t Count(const char* what, size_t entryBytes) {
        size_t at = m_pos;
        int32_t n = I32();
        if (!Ok()) return 0;
        if (n < 0) {
            FailAt(at, std::string("negative ") + what);
            return 0;
        }
        if (static_cast<uint64_t>(n) * entryBytes > Left()) {
            FailAt(at, std::string(what) + " " + std::to_string(n) + " is more than the stream holds");
            return 0;
        }
        return n;
    }

    int32_t ObjectId() {
        size_t at = m_pos;
        int32_t id = I32();
        if (Ok() && id == 0) FailAt(at, "object id 0");
        return id;
    }

    static bool IsClassRecord(RecordType t) {
        return t == RecordType::ClassWithId || t == RecordType::SystemClassWithMembers ||
               t == RecordType::ClassWithMembers || t == RecordType::SystemClassWithMembersAndTypes ||
               t == RecordType::ClassWithMembersAndTypes;
    }
    static bool IsArrayRecord(RecordType t) {
        return t == RecordType::ArraySinglePrimitive || t == RecordType::BinaryArray ||
               t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
    }

    // Records

    int32_t Header() {
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            FailAt(0, "not a binary formatter stream");
            return 0;
        }
        int32_t rootId = I32();
        I32();  // header id
        int32_t major = I32();
        int32_t minor = I32();
        if (Ok() && (major != 1 || minor != 0))
            Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0");
        return rootId;
    }

    void Library() {
        size_t at = m_pos;
        int32_t id = ObjectId();
        std::string_view name = String();
        if (!Ok()) return;
        bool game = IsGameLibrary(name);
        if (!game && !IsValidUtf8(name)) return FailAt(at, "a library name is not valid UTF-8");
        if (!m_libraries.Insert(id, game ? 1 : 0))
            FailAt(at, "library id " + std::to_string(id) + " is declared twice");
    }

    bool IsGameLibraryId(int32_t id, size_t at) {
        const uint32_t* game = m_libraries.Get(id);
        if (!game) {
            FailAt(at, "library " + std::to_string(id) + " is not declared before its use");
            return false;
        }
        if (!*game) {
            FailAt(at, "a game class refers to library " + std::to_string(id) + ", which is not the game's");
            return false;
        }
        return true;
    }

    std::string Unexpected(const char* what, std::string_view name) {
        if (!IsValidUtf8(name)) return std::string(what) + " name is not valid UTF-8";
        return std::string("unexpected ") + what + " " + Printable(name);
    }

    // Returns the object's id; 0 after a failure. An object in a member's place must be of
    // the member's class, checked before its values are read.
    int32_t ClassRecord(RecordType type, int depth, Target expected = Target::None) {
        size_t at = m_pos - 1;
        if (depth > kMaxDepth) {
            FailAt(at, "objects nested too deep");
            return 0;
        }
        int32_t id = ObjectId();
        if (!Ok()) return 0;
        int32_t metaIndex;
        if (type == RecordType::ClassWithId) {
            size_t metaAt = m_pos;
            int32_t metadataId = I32();
            if (!Ok()) return 0;
            const uint32_t* entry = m_objects.Get(metadataId);
            if (!entry || m_entries[*entry].meta < 0) {
                FailAt(metaAt, "no class metadata under id " + std::to_string(metadataId));
                return 0;
            }
            metaIndex = m_entries[*entry].meta;
        } else {
            metaIndex = ClassMetadata(type);
            if (!Ok()) return 0;
        }
        // A copy: objects nested in the values add metadata
        const ClassMeta meta = m_metas[static_cast<size_t>(metaIndex)];
        if (expected != Target::None && TargetOf(meta.kind) != expected) {
            FailAt(at, std::string("a ") + ClassName(meta.kind) + " where another class belongs");
            return 0;
        }
        uint32_t index = NewObject(meta.kind);
        if (!Register(id, {TargetOf(meta.kind), index, type == RecordType::ClassWithId ? -1 : metaIndex}, at)) return 0;
        Values(meta, index, depth);
        return Ok() ? id : 0;
    }

    // False (and failed) when the id is taken
    bool Register(int32_t id, const ObjectEntry& entry, size_t at) {
        if (!m_objects.Insert(id, static_cast<uint32_t>(m_entries.size()))) {
            FailAt(at, "object id " + std::to_string(id) + " is used twice");
            return false;
        }
        m_entries.push_back(entry);
        return true;
    }

    static Target TargetOf(ClassKind kind) {
        switch (kind) {
            case ClassKind::SaveData: return Target::SaveData;
            case ClassKind::Settings: return Target::Settings;
            case ClassKind::IntList: return Target::IntList;
            case ClassKind::WeaponType: return Target::WeaponType;
            case ClassKind::Other: return Target::Other;
        }
        return Target::None;
    }

    uint32_t NewObject(ClassKind kind) {
        switch (kind) {
            case ClassKind::SaveData:
                m_saveDatas.emplace_back();
                m_saveDatas.back().data = m_schemas.zeroed;
                return static_cast<uint32_t>(m_saveDatas.size() - 1);
            case ClassKind::Settings:
                // The formatter runs no constructor: what the stream lacks stays false or 0
                m_settings.push_back(Settings{false, false, false, 0});
                return static_cast<uint32_t>(m_settings.size() - 1);
            case ClassKind::IntList: m_lists.emplace_back(); return static_cast<uint32_t>(m_lists.size() - 1);
            case ClassKind::WeaponType: m_enums.push_back(0); return static_cast<uint32_t>(m_enums.size() - 1);
            case ClassKind::Other: break;  // its values are only read past
        }
        return 0;
    }

    // The class name, member names and (where the record has them) member types; returns the
    // index of the new metadata
    int32_t ClassMetadata(RecordType type) {
        bool system = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
        size_t nameAt = m_pos;
        std::string_view name = String();
        if (!Ok()) return -1;
        ClassKind kind = ClassKind::Other;
        if (system && name == kIntListClass) kind = ClassKind::IntList;
        else if (!system && name == kSaveDataClass) kind = ClassKind::SaveData;
        else if (!system && name == kSettingsClass) kind = ClassKind::Settings;
        else if (!system && name == kWeaponTypeClass) kind = ClassKind::WeaponType;
        // Text in the stream must be UTF-8, as the formatter decodes it
        if (kind == ClassKind::Other && !IsValidUtf8(name))
            return FailAt(nameAt, "a class name is not valid UTF-8"), -1;
        // Without member types there is no telling how another class's values are written
        if (kind == ClassKind::Other && !typed)
            return FailAt(nameAt, Unexpected(system ? "system class" : "class", name) + " without member types"), -1;

        const Schema& schema = m_schemas.Of(kind);
        ClassMeta meta{kind, static_cast<uint32_t>(m_codes.size()), 0};
        int32_t count = Count("member count", 1);
        if (!Ok()) return -1;
        uint64_t seen = 0;
        for (int32_t i = 0; i < count; ++i) {
            size_t at = m_pos;
            std::string_view member = String();
            if (!Ok()) return -1;
            size_t found = FindMember(schema, member, static_cast<size_t>(i));
            if (found == schema.count) {
                // A member of a later build: the member types say how to read past its value
                if (!IsValidUtf8(member)) return FailAt(at, "a member name is not valid UTF-8"), -1;
                if (!typed) return FailAt(at, Unexpected("member", member) + " in " + ClassName(kind)), -1;
                m_codes.push_back({BinaryType::Object, PrimitiveType::Null, kUnknownMember});
                continue;
            }
            if (seen & (uint64_t{1} << found)) return FailAt(at, "member " + Printable(member) + " appears twice"), -1;
            seen |= uint64_t{1} << found;
            const SchemaMember& known = schema.members[found];
            m_codes.push_back({known.binaryType, known.primitive, static_cast<uint8_t>(found)});
        }
        meta.count = static_cast<uint32_t>(count);
        if (typed) MemberTypes(meta, schema);
        if (!system) {
            size_t at = m_pos;
            int32_t library = I32();
            if (!Ok()) return -1;
            if (kind == ClassKind::Other ? !IsDeclaredLibrary(library, at) : !IsGameLibraryId(library, at)) return -1;
        }
        if (!Ok()) return -1;
        m_metas.push_back(meta);
        return static_cast<int32_t>(m_metas.size() - 1);
    }

    bool IsDeclaredLibrary(int32_t id, size_t at) {
        if (m_libraries.Get(id)) return true;
        FailAt(at, "library " + std::to_string(id) + " is not declared before its use");
        return false;
    }

    // Members usually come in schema order; look there first
    static size_t FindMember(const Schema& schema, std::string_view name, size_t hint) {
        if (hint < schema.count && schema.members[hint].name == name) return hint;
        for (size_t k = 0; k < schema.count; ++k)
            if (schema.members[k].name == name) return k;
        return schema.count;
    }

    // What follows a binary type in member types and array records
    struct TypeInfo {
        BinaryType type = BinaryType::Primitive;
        PrimitiveType primitive = PrimitiveType::Null;
        std::string_view className;
        bool gameLibrary = false;
    };

    TypeInfo AdditionalInfo(uint8_t code) {
        TypeInfo info;
        size_t at = m_pos;
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            Fail("binary type " + std::to_string(code));
            return info;
        }
        info.type = static_cast<BinaryType>(code);
        switch (info.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                uint8_t primitive = U8();
                if (Ok() && !IsValuePrimitive(primitive)) FailAt(at, "primitive type " + std::to_string(primitive));
                info.primitive = static_cast<PrimitiveType>(primitive);
                break;
            }
            case BinaryType::SystemClass:
                info.className = String();
                if (Ok() && !IsValidUtf8(info.className)) FailAt(at, "a class name is not valid UTF-8");
                break;
            case BinaryType::Class: {
                info.className = String();
                if (Ok() && !IsValidUtf8(info.className)) FailAt(at, "a class name is not valid UTF-8");
                size_t libraryAt = m_pos;
                int32_t library = I32();
                if (!Ok() || !IsDeclaredLibrary(library, libraryAt)) break;
                info.gameLibrary = *m_libraries.Get(library) != 0;
                break;
            }
            default: break;
        }
        return info;
    }

    // The declared types of the known members must be the known class's own, or ones the
    // formatter converts without loss: a narrower integer, or a value boxed as an object
    void MemberTypes(const ClassMeta& meta, const Schema& schema) {
        if (!Need(meta.count)) return;
        size_t typesAt = m_pos;
        m_pos += meta.count;
        for (size_t i = 0; i < meta.count; ++i) {
            MemberCode& code = m_codes[meta.first + i];
            size_t at = m_pos;
            uint8_t binaryType = m_bytes[typesAt + i];
            TypeInfo info = AdditionalInfo(binaryType);
            if (!Ok()) return;
            if (code.schemaIndex == kUnknownMember) {
                code.binaryType = info.type;
                code.primitive = info.primitive;
                continue;
            }
            const SchemaMember& expected = schema.members[code.schemaIndex];
            if (info.type == BinaryType::Object) {
                code.binaryType = BinaryType::Object;
                continue;
            }
            bool valueType = expected.binaryType == BinaryType::Primitive || expected.target == Target::WeaponType;
            if (valueType && info.type == BinaryType::Primitive) {
                PrimitiveType want = expected.target == Target::WeaponType ? PrimitiveType::Int32 : expected.primitive;
                if (!Widens(info.primitive, want))
                    return FailAt(at, "member " + Printable(expected.name) + " has primitive type " +
                                          std::to_string(static_cast<int>(info.primitive)));
                code.binaryType = BinaryType::Primitive;
                code.primitive = info.primitive;
                continue;
            }
            if (info.type != expected.binaryType)
                return FailAt(at, "member " + Printable(expected.name) + " has binary type " +
                                      std::to_string(binaryType) + ", expected " +
                                      std::to_string(static_cast<int>(expected.binaryType)));
            switch (info.type) {
                case BinaryType::PrimitiveArray:
                    if (info.primitive != expected.primitive)
                        return FailAt(at, "member " + Printable(expected.name) + " has primitive type " +
                                              std::to_string(static_cast<int>(info.primitive)));
                    break;
                case BinaryType::SystemClass:
                    if (info.className != kIntListClass)
                        return FailAt(at, "member " + Printable(expected.name) + " is of " +
                                              Unexpected("system class", info.className));
                    break;
                case BinaryType::Class: {
                    std::string_view want = expected.target == Target::Settings ? kSettingsClass : kWeaponTypeClass;
                    if (info.className != want)
                        return FailAt(at, "member " + Printable(expected.name) + " is of " +
                                              Unexpected("class", info.className));
                    if (!info.gameLibrary)
                        return FailAt(at, "a game class refers to a library which is not the game's");
                    break;
                }
                default: break;  // the schema has no other types
            }
        }
    }

    // Values are stored by index after they are read: objects nested in them grow the vectors
    void Values(const ClassMeta& meta, uint32_t index, int depth) {
        const Schema& schema = m_schemas.Of(meta.kind);
        for (size_t i = 0; i < meta.count && Ok(); ++i) {
            const MemberCode code = m_codes[meta.first + i];
            size_t k = code.schemaIndex;
            if (k == kUnknownMember) {
                SkipValue(code, depth);
                continue;
            }
            const SchemaMember& member = schema.members[k];
            switch (meta.kind) {
                case ClassKind::SaveData: SaveDataValue(index, k, code, member, depth); break;
                case ClassKind::Settings: {
                    const SettingsMember& m = m_schemas.settingsMembers[k];
                    if (m.Kind() == SaveMemberKind::Bool)
                        m_settings[index].*std::get<bool Settings::*>(m.member) = Scalar(code, member) != 0;
                    else
                        m_settings[index].*std::get<int32_t Settings::*>(m.member) =
                            static_cast<int32_t>(Scalar(code, member));
                    break;
                }
                case ClassKind::IntList: {
                    int32_t v = k == 0 ? ObjectValue(member, depth) : static_cast<int32_t>(Scalar(code, member));
                    RawList& list = m_lists[index];
                    (k == 0 ? list.items : k == 1 ? list.size : list.version) = v;
                    break;
                }
                case ClassKind::WeaponType: m_enums[index] = static_cast<int32_t>(Scalar(code, member)); break;
                case ClassKind::Other: break;
            }
        }
    }

    // An integer or boolean member's value as written (its type checked against the member's
    // already); a boxed value is unboxed and a null reads as 0, as the formatter leaves it
    int64_t Scalar(const MemberCode& code, const SchemaMember& member) {
        PrimitiveType type = code.primitive;
        if (code.binaryType == BinaryType::Object) {
            size_t at = m_pos;
            auto record = static_cast<RecordType>(U8());
            if (!Ok()) return 0;
            if (record == RecordType::ObjectNull) return 0;
            if (record != RecordType::MemberPrimitiveTyped) {
                FailAt(at, "unexpected record type " + std::to_string(static_cast<int>(record)) + " for member " +
                               Printable(member.name));
                return 0;
            }
            type = static_cast<PrimitiveType>(U8());
            PrimitiveType want = member.target == Target::WeaponType ? PrimitiveType::Int32 : member.primitive;
            if (Ok() && !Widens(type, want)) {
                FailAt(at, "member " + Printable(member.name) + " holds a boxed value of primitive type " +
                               std::to_string(static_cast<int>(type)));
                return 0;
            }
        }
        switch (type) {
            // Any non-zero byte is true, as the formatter reads it
            case PrimitiveType::Boolean: return U8() != 0 ? 1 : 0;
            case PrimitiveType::Byte: return U8();
            case PrimitiveType::SByte: return static_cast<int8_t>(U8());
            case PrimitiveType::Int16: return static_cast<int16_t>(Raw<uint16_t>());
            case PrimitiveType::UInt16: return Raw<uint16_t>();
            case PrimitiveType::Int32: return I32();
            case PrimitiveType::UInt32: return Raw<uint32_t>();
            case PrimitiveType::Int64: return I64();
            default:
                Fail("member " + Printable(member.name) + " cannot hold primitive type " +
                     std::to_string(static_cast<int>(type)));
                return 0;
        }
    }

    float SingleValue(const MemberCode& code, const SchemaMember& member) {
        if (code.binaryType == BinaryType::Primitive && code.primitive == PrimitiveType::Single) return F32();
        if (code.binaryType == BinaryType::Object && Left() >= 2 &&
            m_bytes[m_pos] == static_cast<uint8_t>(RecordType::MemberPrimitiveTyped) &&
            m_bytes[m_pos + 1] == static_cast<uint8_t>(PrimitiveType::Single)) {
            m_pos += 2;
            return F32();
        }
        // A narrower integer, boxed or not, stands for itself exactly
        SchemaMember asInteger = member;
        asInteger.primitive = PrimitiveType::Single;
        return static_cast<float>(Scalar(code, asInteger));
    }

    void SaveDataValue(uint32_t index, size_t k, const MemberCode& code, const SchemaMember& schemaMember, int depth) {
        const SaveMember& m = m_schemas.saveMembers[k];
        SaveData& data = m_saveDatas[index].data;
        switch (m.Kind()) {
            case SaveMemberKind::Bool: m.Of<bool>(data) = Scalar(code, schemaMember) != 0; break;
            case SaveMemberKind::Int32: m.Of<int32_t>(data) = static_cast<int32_t>(Scalar(code, schemaMember)); break;
            case SaveMemberKind::Int64: m.Of<int64_t>(data) = Scalar(code, schemaMember); break;
            case SaveMemberKind::Single: m.Of<float>(data) = SingleValue(code, schemaMember); break;
            case SaveMemberKind::WeaponType: {
                // An enum is written as its object, or by a later build as a plain or boxed number;
                // a null leaves it 0, as the formatter does
                bool boxed = code.binaryType == BinaryType::Object && Left() > 0 &&
                             m_bytes[m_pos] == static_cast<uint8_t>(RecordType::MemberPrimitiveTyped);
                if (code.binaryType == BinaryType::Primitive || boxed) {
                    m.Of<Data::Enums::WeaponType>(data) =
                        static_cast<Data::Enums::WeaponType>(Scalar(code, schemaMember));
                    break;
                }
                m_saveDatas[index].links[k] = ObjectValue(schemaMember, depth);
                break;
            }
            default: m_saveDatas[index].links[k] = ObjectValue(schemaMember, depth); break;
        }
    }

    // A reference, a null or an object written in place; returns the id, 0 for null
    int32_t ObjectValue(const SchemaMember& member, int depth) {
        while (Ok()) {
            size_t at = m_pos;
            auto type = static_cast<RecordType>(U8());
            if (!Ok()) return 0;
            switch (type) {
                case RecordType::MemberReference: {
                    int32_t id = I32();
                    if (Ok() && id == 0) FailAt(at, "a reference to object id 0");
                    return id;
                }
                case RecordType::ObjectNull: return 0;
                case RecordType::BinaryLibrary: Library(); continue;  // a library may precede any object
                default: break;
            }
            int32_t id = 0;
            if (member.target == Target::Int32Array && IsArrayRecord(type)) id = ArrayRecord(type, depth + 1);
            else if (member.target != Target::Int32Array && IsClassRecord(type))
                id = ClassRecord(type, depth + 1, member.target);
            else
                FailAt(at, "unexpected record type " + std::to_string(static_cast<int>(type)) + " for member " +
                               Printable(member.name));
            return Ok() ? id : 0;
        }
        return 0;
    }

    // Reading past what the game does not know

    void SkipValue(const MemberCode& code, int depth) {
        if (code.binaryType == BinaryType::Primitive) SkipPrimitives(code.primitive, 1);
        else SkipRecord(depth + 1, false);
    }

    // `count` values of one primitive type
    void SkipPrimitives(PrimitiveType type, uint64_t count) {
        if (size_t size = FixedSize(type)) {
            if (count > Left() / size) return Fail("values past the end of the stream");
            m_pos += static_cast<size_t>(count) * size;
            return;
        }
        if (count > Left()) return Fail("values past the end of the stream");
        for (uint64_t i = 0; i < count && Ok(); ++i) {
            if (type == PrimitiveType::Char) Char();
            else Text();  // a Decimal is written as its text
        }
    }

    // One character in UTF-8
    void Char() {
        size_t at = m_pos;
        uint8_t lead = U8();
        if (!Ok()) return;
        size_t extra = lead < 0x80             ? 0
                       : (lead & 0xE0) == 0xC0 ? 1
                       : (lead & 0xF0) == 0xE0 ? 2
                       : (lead & 0xF8) == 0xF0 ? 3
                                               : 4;
        if (extra == 4 || !Need(extra)) return FailAt(at, "a character is not valid UTF-8");
        m_pos += extra;
        if (!IsValidUtf8({reinterpret_cast<const char*>(m_bytes.data() + at), extra + 1}))
            FailAt(at, "a character is not valid UTF-8");
    }

    // A string value, which must be UTF-8
    void Text() {
        size_t at = m_pos;
        std::string_view text = String();
        if (Ok() && !IsValidUtf8(text)) FailAt(at, "a string is not valid UTF-8");
    }

    // One value record of a member or an array item; returns how many items it stands for (a
    // run of nulls stands for several), 0 after a failure
    uint64_t SkipRecord(int depth, bool inArray) {
        while (Ok()) {
            size_t at = m_pos;
            auto type = static_cast<RecordType>(U8());
            if (!Ok()) return 0;
            switch (type) {
                case RecordType::MemberReference:
                    if (I32() == 0 && Ok()) FailAt(at, "a reference to object id 0");
                    return Ok() ? 1 : 0;
                case RecordType::ObjectNull: return 1;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) break;
                    int64_t n = type == RecordType::ObjectNullMultiple ? I32() : U8();
                    if (Ok() && n < 1) FailAt(at, "a run of " + std::to_string(n) + " nulls");
                    return Ok() ? static_cast<uint64_t>(n) : 0;
                }
                case RecordType::BinaryLibrary: Library(); continue;
                case RecordType::BinaryObjectString: StringRecord(); return Ok() ? 1 : 0;
                case RecordType::MemberPrimitiveTyped: {
                    uint8_t primitive = U8();
                    if (Ok() && !IsValuePrimitive(primitive)) FailAt(at, "primitive type " + std::to_string(primitive));
                    SkipPrimitives(static_cast<PrimitiveType>(primitive), 1);
                    return Ok() ? 1 : 0;
                }
                default:
                    if (IsClassRecord(type)) ClassRecord(type, depth);
                    else if (IsArrayRecord(type)) ArrayRecord(type, depth);
                    else break;
                    return Ok() ? 1 : 0;
            }
            FailAt(at, "unexpected record type " + std::to_string(static_cast<int>(type)));
        }
        return 0;
    }

    void StringRecord() {
        size_t at = m_pos - 1;
        int32_t id = ObjectId();
        Text();
        if (Ok()) Register(id, {Target::Other, 0, -1}, at);
    }

    // The items of an array of objects or strings
    void SkipItems(uint64_t count, int depth) {
        while (count > 0 && Ok()) {
            uint64_t covered = SkipRecord(depth + 1, true);
            if (!Ok()) return;
            if (covered > count) return Fail("more nulls than the array has items");
            count -= covered;
        }
    }

    int32_t Length(const char* what) {
        size_t at = m_pos;
        int32_t n = I32();
        if (Ok() && n < 0) FailAt(at, std::string("negative ") + what);
        return n;
    }

    // Any array record. A one-dimensional array of Int32 (the items of a list) is kept; any
    // other is read past.
    int32_t ArrayRecord(RecordType type, int depth) {
        size_t at = m_pos - 1;
        if (depth > kMaxDepth) {
            FailAt(at, "objects nested too deep");
            return 0;
        }
        int32_t id = ObjectId();
        if (!Ok()) return 0;
        TypeInfo item;
        uint64_t length = 0;
        bool simple = true;  // one dimension from 0
        switch (type) {
            case RecordType::ArraySinglePrimitive: {
                length = static_cast<uint64_t>(std::max(Count("array length", 1), 0));
                size_t typeAt = m_pos;
                uint8_t primitive = U8();
                if (Ok() && !IsValuePrimitive(primitive))
                    FailAt(typeAt, "an array of primitive type " + std::to_string(primitive));
                item.primitive = static_cast<PrimitiveType>(primitive);
                break;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                item.type = BinaryType::Object;
                length = static_cast<uint64_t>(std::max(Length("array length"), 0));
                break;
            default: {  // BinaryArray
                size_t shapeAt = m_pos;
                uint8_t shape = U8();
                int32_t rank = I32();
                if (!Ok()) return 0;
                if (shape > 5 || rank < 1 || rank > 32) {
                    FailAt(shapeAt, "an array of shape " + std::to_string(shape) + " and rank " + std::to_string(rank));
                    return 0;
                }
                simple = shape == static_cast<uint8_t>(BinaryArrayType::Single) && rank == 1;
                length = 1;
                for (int32_t r = 0; r < rank && Ok(); ++r) {
                    uint64_t n = static_cast<uint64_t>(std::max(Length("array length"), 0));
                    // Past the stream's size it can only fail; keep the product from overflowing
                    constexpr uint64_t kCap = uint64_t{1} << 40;
                    length = n != 0 && length > kCap / n ? kCap : std::min(length * n, kCap);
                }
                if (shape >= 3)  // the offset shapes carry lower bounds
                    for (int32_t r = 0; r < rank && Ok(); ++r) I32();
                if (!Ok()) return 0;
                item = AdditionalInfo(U8());
                break;
            }
        }
        if (!Ok()) return 0;
        if (simple && item.type == BinaryType::Primitive && item.primitive == PrimitiveType::Int32) {
            if (length * 4 > Left()) Truncated();
            if (!Ok() || !Register(id, {Target::Int32Array, static_cast<uint32_t>(m_arrays.size()), -1}, at)) return 0;
            m_arrays.push_back({m_pos, static_cast<int32_t>(length)});
            m_pos += static_cast<size_t>(length) * 4;
            return id;
        }
        if (!Register(id, {Target::Other, 0, -1}, at)) return 0;
        if (item.type == BinaryType::Primitive) SkipPrimitives(item.primitive, length);
        else SkipItems(length, depth);
        return Ok() ? id : 0;
    }

    // Linking: the graph is fixed, so resolving is a walk of at most three steps from the root

    const ObjectEntry* Lookup(int32_t id, Target want, std::string_view member) {
        const uint32_t* index = m_objects.Get(id);
        if (!index) {
            m_error = "member " + Printable(member) + " refers to object " + std::to_string(id) +
                      ", which the stream never defines";
            return nullptr;
        }
        const ObjectEntry& entry = m_entries[*index];
        if (entry.kind != want) {
            m_error = "member " + Printable(member) + " refers to object " + std::to_string(id) + " of the wrong class";
            return nullptr;
        }
        return &entry;
    }

    std::optional<SaveData> Resolve(int32_t rootId) {
        if (!m_ended) {
            Truncated();
            return std::nullopt;
        }
        const uint32_t* rootIndex = m_objects.Get(rootId);
        if (!rootIndex || m_entries[*rootIndex].kind != Target::SaveData) {
            m_error = "the root object is not a " + std::string(kSaveDataClass);
            return std::nullopt;
        }
        const RawSaveData& raw = m_saveDatas[m_entries[*rootIndex].index];
        std::optional<SaveData> result = raw.data;
        SaveData& out = *result;
        auto members = m_schemas.saveMembers;
        for (size_t k = 0; k < members.size(); ++k) {
            const SaveMember& m = members[k];
            int32_t link = raw.links[k];
            switch (m.Kind()) {
                case SaveMemberKind::Settings:
                    if (link == 0) break;
                    if (const ObjectEntry* e = Lookup(link, Target::Settings, m.name))
                        m.Of<std::optional<Settings>>(out) = m_settings[e->index];
                    break;
                case SaveMemberKind::IntList:
                    if (link == 0) break;
                    if (const ObjectEntry* e = Lookup(link, Target::IntList, m.name))
                        m.Of<std::optional<IntList>>(out) = MakeList(m_lists[e->index], m.name);
                    break;
                case SaveMemberKind::WeaponType:
                    if (link == 0) break;  // missing in an older file: 0
                    if (const ObjectEntry* e = Lookup(link, Target::WeaponType, m.name))
                        m.Of<Data::Enums::WeaponType>(out) = static_cast<Data::Enums::WeaponType>(m_enums[e->index]);
                    break;
                default: break;
            }
            if (!Ok()) return std::nullopt;
        }
        return result;
    }

    std::optional<IntList> MakeList(const RawList& raw, std::string_view member) {
        if (raw.items == 0) {
            m_error = "list " + Printable(member) + " has no items array";
            return std::nullopt;
        }
        const ObjectEntry* e = Lookup(raw.items, Target::Int32Array, member);
        if (!e) return std::nullopt;
        const RawArray& array = m_arrays[e->index];
        if (raw.size < 0 || raw.size > array.length) {
            m_error = "list " + Printable(member) + " claims " + std::to_string(raw.size) + " entries in an array of " +
                      std::to_string(array.length);
            return std::nullopt;
        }
        std::vector<int32_t> items(static_cast<size_t>(array.length));
        const uint8_t* p = m_bytes.data() + array.offset;
        for (size_t i = 0; i < items.size(); ++i, p += 4)
            items[i] = static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                            uint32_t{p[3]} << 24);
        return IntList::FromParts(std::move(items), raw.size, raw.version);
    }

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_ended = false;
    std::string m_error;

    const Schemas& m_schemas = KnownSchemas();
    ReadScratch& m_scratch;
    IdMap& m_objects = m_scratch.objects;      // object id -> index in m_entries
    IdMap& m_libraries = m_scratch.libraries;  // library id -> 1 for the game's library
    std::vector<ObjectEntry>& m_entries = m_scratch.entries;
    std::vector<ClassMeta>& m_metas = m_scratch.metas;
    std::vector<MemberCode>& m_codes = m_scratch.codes;
    std::vector<RawSaveData>& m_saveDatas = m_scratch.saveDatas;
    std::vector<Settings>& m_settings = m_scratch.settings;
    std::vector<RawList>& m_lists = m_scratch.lists;
    std::vector<RawArray>& m_arrays = m_scratch.arrays;
    std::vector<int32_t>& m_enums = m_scratch.enums;
};

}  // namespace

std::optional<SaveData> SaveDataCodec::Read(std::span<const uint8_t> bytes, std::string* error) {
    thread_local ReadScratch scratch;
    return StreamReader(bytes, scratch).Read(error);
}

}  // namespace Helpers
