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
using Assets::Scripts::Game::SettingsMembers;

// Writes into a buffer sized beforehand for the whole stream (see Write)
class ByteWriter {
public:
    explicit ByteWriter(uint8_t* out) : m_p(out) {}

    uint8_t* Position() const { return m_p; }
    void U8(uint8_t v) { *m_p++ = v; }
    void Record(RecordType type) { U8(static_cast<uint8_t>(type)); }
    void Type(BinaryType type) { U8(static_cast<uint8_t>(type)); }
    void Type(PrimitiveType type) { U8(static_cast<uint8_t>(type)); }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v)); }
    void I64(int64_t v) { Raw(static_cast<uint64_t>(v)); }
    void F32(float v) { Raw(std::bit_cast<uint32_t>(v)); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    // Length-prefixed string: the byte length in 7-bit groups, then the UTF-8 bytes
    void String(std::string_view s) {
        uint32_t length = static_cast<uint32_t>(s.size());
        while (length >= 0x80) {
            U8(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<uint8_t>(length));
        std::memcpy(m_p, s.data(), s.size());
        m_p += s.size();
    }
    void Int32s(std::span<const int32_t> values) {
        if (values.empty()) return;  // the shared empty array has no storage to copy from
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(m_p, values.data(), values.size_bytes());
            m_p += values.size_bytes();
        } else {
            for (int32_t v : values) I32(v);
        }
    }

private:
    // Little-endian whatever the host
    template <class T>
    void Raw(T v) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(m_p, &v, sizeof(T));
        } else {
            for (size_t i = 0; i < sizeof(T); ++i) m_p[i] = static_cast<uint8_t>(v >> (8 * i));
        }
        m_p += sizeof(T);
    }

    uint8_t* m_p;
};

// Ids come from one counter in the order the formatter meets objects: the root, the game's
// library, then each member object as its reference is written. Value types (the enum) are
// written in place under a negative id; the rest follow the root in the order they were met.
struct StreamWriter {
    explicit StreamWriter(uint8_t* out) : w(out) {}

    ByteWriter w;
    int32_t nextId = 1;
    int32_t libraryId = 0;

    struct PendingList {
        int32_t id;
        const IntList* list;
    };
    int32_t settingsId = 0;
    const Settings* settings = nullptr;
    PendingList lists[8];
    int listCount = 0;

    void Header(int32_t rootId) {
        w.Record(RecordType::SerializedStreamHeader);
        w.I32(rootId);
        w.I32(-1);  // header id: no headers
        w.I32(1);   // format version 1.0
        w.I32(0);
    }

    void Library() {
        libraryId = nextId++;
        w.Record(RecordType::BinaryLibrary);
        w.I32(libraryId);
        w.String(kGameLibrary);
    }

    static PrimitiveType PrimitiveOf(SaveMemberKind kind) {
        switch (kind) {
            case SaveMemberKind::Bool: return PrimitiveType::Boolean;
            case SaveMemberKind::Int64: return PrimitiveType::Int64;
            case SaveMemberKind::Single: return PrimitiveType::Single;
            default: return PrimitiveType::Int32;
        }
    }

    void RootClass(int32_t rootId) {
        auto members = SaveDataMembers();
        w.Record(RecordType::ClassWithMembersAndTypes);
        w.I32(rootId);
        w.String(kSaveDataClass);
        w.I32(static_cast<int32_t>(members.size()));
        for (const SaveMember& m : members) w.String(m.name);
        for (const SaveMember& m : members) {
            switch (m.Kind()) {
                case SaveMemberKind::Settings:
                case SaveMemberKind::WeaponType: w.Type(BinaryType::Class); break;
                case SaveMemberKind::IntList: w.Type(BinaryType::SystemClass); break;
                default: w.Type(BinaryType::Primitive); break;
            }
        }
        for (const SaveMember& m : members) {
            switch (m.Kind()) {
                case SaveMemberKind::Settings:
                    w.String(kSettingsClass);
                    w.I32(libraryId);
                    break;
                case SaveMemberKind::WeaponType:
                    w.String(kWeaponTypeClass);
                    w.I32(libraryId);
                    break;
                case SaveMemberKind::IntList: w.String(kIntListClass); break;
                default: w.Type(PrimitiveOf(m.Kind())); break;
            }
        }
        w.I32(libraryId);
    }

    void Reference(int32_t id) {
        w.Record(RecordType::MemberReference);
        w.I32(id);
    }

    void RootValues(const SaveData& data) {
        for (const SaveMember& m : SaveDataMembers()) {
            switch (m.Kind()) {
                case SaveMemberKind::Bool: w.Bool(m.Of<bool>(data)); break;
                case SaveMemberKind::Int32: w.I32(m.Of<int32_t>(data)); break;
                case SaveMemberKind::Int64: w.I64(m.Of<int64_t>(data)); break;
                case SaveMemberKind::Single: w.F32(m.Of<float>(data)); break;
                case SaveMemberKind::Settings: {
                    const auto& value = m.Of<std::optional<Settings>>(data);
                    if (!value) {
                        w.Record(RecordType::ObjectNull);
                        break;
                    }
                    settingsId = nextId++;
                    settings = &*value;
                    Reference(settingsId);
                    break;
                }
                case SaveMemberKind::IntList: {
                    const auto& value = m.Of<std::optional<IntList>>(data);
                    if (!value) {
                        w.Record(RecordType::ObjectNull);
                        break;
                    }
                    lists[listCount] = {nextId++, &*value};
                    Reference(lists[listCount++].id);
                    break;
                }
                case SaveMemberKind::WeaponType:
                    w.Record(RecordType::ClassWithMembersAndTypes);
                    w.I32(-(nextId++));
                    w.String(kWeaponTypeClass);
                    w.I32(1);
                    w.String(kEnumValueMember);
                    w.Type(BinaryType::Primitive);
                    w.Type(PrimitiveType::Int32);
                    w.I32(libraryId);
                    w.I32(static_cast<int32_t>(m.Of<Data::Enums::WeaponType>(data)));
                    break;
            }
        }
    }

    void SettingsRecord() {
        auto members = SettingsMembers();
        w.Record(RecordType::ClassWithMembersAndTypes);
        w.I32(settingsId);
        w.String(kSettingsClass);
        w.I32(static_cast<int32_t>(members.size()));
        for (const auto& m : members) w.String(m.name);
        for (size_t i = 0; i < members.size(); ++i) w.Type(BinaryType::Primitive);
        for (const auto& m : members)
            w.Type(m.Kind() == SaveMemberKind::Bool ? PrimitiveType::Boolean : PrimitiveType::Int32);
        w.I32(libraryId);
        for (const auto& m : members) {
            if (m.Kind() == SaveMemberKind::Bool) w.Bool(settings->*std::get<bool Settings::*>(m.member));
            else w.I32(settings->*std::get<int32_t Settings::*>(m.member));
        }
    }

    // Lists after the first share its metadata. Every list of capacity 0 refers to the one
    // shared empty array, as the formatter's lists do.
    void ListsAndArrays() {
        PendingList arrays[8];
        int arrayCount = 0;
        int32_t emptyArrayId = 0;
        int32_t metadataId = 0;
        for (int i = 0; i < listCount; ++i) {
            const PendingList& list = lists[i];
            if (metadataId == 0) {
                metadataId = list.id;
                w.Record(RecordType::SystemClassWithMembersAndTypes);
                w.I32(list.id);
                w.String(kIntListClass);
                w.I32(3);
                w.String(kListItemsMember);
                w.String(kListSizeMember);
                w.String(kListVersionMember);
                w.Type(BinaryType::PrimitiveArray);
                w.Type(BinaryType::Primitive);
                w.Type(BinaryType::Primitive);
                w.Type(PrimitiveType::Int32);
                w.Type(PrimitiveType::Int32);
                w.Type(PrimitiveType::Int32);
            } else {
                w.Record(RecordType::ClassWithId);
                w.I32(list.id);
                w.I32(metadataId);
            }
            if (list.list->Capacity() == 0) {
                if (emptyArrayId == 0) {
                    emptyArrayId = nextId++;
                    arrays[arrayCount++] = {emptyArrayId, list.list};
                }
                Reference(emptyArrayId);
            } else {
                arrays[arrayCount] = {nextId++, list.list};
                Reference(arrays[arrayCount++].id);
            }
            w.I32(list.list->Count());
            w.I32(list.list->Version());
        }
        for (int i = 0; i < arrayCount; ++i) {
            std::span<const int32_t> items = arrays[i].list->Items();
            w.Record(RecordType::ArraySinglePrimitive);
            w.I32(arrays[i].id);
            w.I32(static_cast<int32_t>(items.size()));
            w.Type(PrimitiveType::Int32);
            w.Int32s(items);
        }
    }
};

}  // namespace

void SaveDataCodec::Write(const SaveData& data, std::vector<uint8_t>& out) {
    // Everything but the arrays' values is bounded by the fixed names and members: the root's
    // metadata and values come to about 1.3 KB, the settings and list records to 0.5 KB
    size_t bound = 4096;
    for (const SaveMember& m : SaveDataMembers())
        if (m.Kind() == SaveMemberKind::IntList)
            if (const auto& list = m.Of<std::optional<IntList>>(data)) bound += 16 + 4 * list->Items().size();
    out.resize(bound);

    StreamWriter s(out.data());
    int32_t rootId = s.nextId++;
    s.Header(rootId);
    s.Library();
    s.RootClass(rootId);
    s.RootValues(data);
    if (s.settings) s.SettingsRecord();
    s.ListsAndArrays();
    s.w.Record(RecordType::MessageEnd);
    out.resize(static_cast<size_t>(s.w.Position() - out.data()));
}

std::vector<uint8_t> SaveDataCodec::Write(const SaveData& data) {
    std::vector<uint8_t> out;
    Write(data, out);
    return out;
}

}  // namespace Helpers
