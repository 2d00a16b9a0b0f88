#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "core/save/NrbfFormat.h"
#include "core/save/SaveDataCodec.h"
#include "core/save/SaveDataJson.h"
#include "fuzz/SaveFuzzCheck.h"
#include "tests/core/save/SaveTestFiles.h"
#include "tests/core/save/SaveVariants.h"

namespace SaveTests {
namespace {

using Helpers::SaveDataCodec;

std::string Error(const Bytes& bytes) {
    std::string error;
    EXPECT_FALSE(SaveDataCodec::Read(bytes, &error));
    return error;
}

// The formatter's files, both ways: what it wrote reads to the record its builder made, and our
// writer gives its bytes back exactly
TEST(SaveDataCodecTest, ReadsAndWritesTheFormattersFiles) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        Bytes golden = Golden(v.name);
        std::string error;
        auto read = SaveDataCodec::Read(golden, &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(Assets::Scripts::Game::SaveDataToJson(*read), Assets::Scripts::Game::SaveDataToJson(v.record));
        EXPECT_EQ(*read, v.record) << "capacity or change count of a list differs";
        if (v.sameBytes) {
            EXPECT_EQ(SaveDataCodec::Write(v.record), golden);
            EXPECT_EQ(SaveDataCodec::Write(*read), golden);
        }
    }
}

TEST(SaveDataCodecTest, RoundTripsEdgeValues) {
    SaveData d = FullRecord();
    d.m_coins = INT64_MIN;
    d.m_keys = INT64_MAX;
    d.m_skinProgress = -0.0f;
    d.m_version = std::numeric_limits<float>::quiet_NaN();
    d.timeSpentToLevelFinishOnGameClose = std::numeric_limits<float>::infinity();
    d.m_equippedWeaponType = static_cast<Data::Enums::WeaponType>(-7);  // no build writes it, but it reads
    d.m_unlockedSwordSkins = IntList{};                                 // capacity 0: the shared empty array
    d.m_unlockedSwordSkins->Add(1);
    d.m_unlockedSwordSkins->Clear();  // capacity 4, nothing live
    Bytes bytes = SaveDataCodec::Write(d);
    auto back = SaveDataCodec::Read(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(SaveDataCodec::Write(*back), bytes);
    EXPECT_TRUE(std::isnan(back->m_version));
    EXPECT_TRUE(std::signbit(back->m_skinProgress));
    EXPECT_EQ(back->m_coins, INT64_MIN);
    EXPECT_EQ(back->m_unlockedSwordSkins->Capacity(), 4);
    EXPECT_EQ(back->m_unlockedSwordSkins->Count(), 0);
}

// Streams the formatter can write that our writer never does
TEST(SaveDataCodecTest, AcceptsOtherValidStreams) {
    const Bytes base = SaveDataCodec::Write(SaveData{});
    struct Case {
        const char* name;
        Bytes stream;
        std::function<void(const SaveData&)> check;
    };
    Case cases[] = {
        {"bytes after the end record, as the old writer left them", Cat({base, Text("stale tail of a longer file")}),
         [](const SaveData& d) { EXPECT_EQ(d, SaveData{}); }},
        {"two members sharing one list",
         Patched(base, Cat({Ref(6), {0x0A}}), Cat({Ref(5), {0x0A}})),  // m_completedTutorials -> list 5
         [](const SaveData& d) { EXPECT_EQ(d.m_completedTutorials, d.m_unlockedGenericSkins); }},
        {"a one-dimensional BinaryArray for the items",
         Patched(base, Cat({{0x0F}, I32(10), I32(4), {8}}), Cat({{0x07}, I32(10), {0}, I32(1), I32(4), {0, 8}})),
         [](const SaveData& d) { EXPECT_EQ(d.m_unlockedGenericSkins->Capacity(), 4); }},
        {"a library declared right before the object that needs it",
         Patched(base, Cat({{0x05}, I32(-7)}), Cat({{0x0C}, I32(40), Str("Assembly-CSharp"), {0x05}, I32(-7)})),
         [](const SaveData& d) { EXPECT_EQ(d.m_equippedWeaponType, Data::Enums::WeaponType::Sword); }},
        // What the formatter tolerates and loses nothing by (the interop tests ask it too)
        {"a member this build does not know", Patched(base, Str("m_levelIndex"), Str("m_levelIndey")),
         [](const SaveData& d) {
             SaveData expected;
             expected.m_levelIndex = 0;  // no constructor runs: what the stream lacks stays zero
             EXPECT_EQ(d, expected);
         }},
        {"a boolean of 2", Patched(base, Cat({{1, 1, 1}, I32(0)}), Cat({{1, 2, 1}, I32(0)})),
         [](const SaveData& d) { EXPECT_EQ(d, SaveData{}); }},
        {"a null enum",
         Patched(base,
                 Cat({{0x05},
                      I32(-7),
                      Str(Helpers::Nrbf::kWeaponTypeClass),
                      I32(1),
                      Str("value__"),
                      {0, 8},
                      I32(2),
                      I32(0)}),
                 Bytes{0x0A}),
         [](const SaveData& d) { EXPECT_EQ(d.m_equippedWeaponType, Data::Enums::WeaponType::Sword); }},
        {"objects of unknown classes nobody refers to",
         Patched(base, Cat({{0x05}, I32(3), Str(Helpers::Nrbf::kSettingsClass)}),
                 Cat({{0x04},
                      I32(80),
                      Str("System.Version"),
                      I32(2),
                      Str("a"),
                      Str("b"),
                      {1, 0, 9},
                      {0x06},
                      I32(83),
                      Str("x"),
                      I32(4),
                      I32(0),
                      {0x10},
                      I32(81),
                      I32(600),
                      {0x0E},
                      I32(599),
                      {0x06},
                      I32(82),
                      Str("y"),
                      {0x05},
                      I32(3),
                      Str(Helpers::Nrbf::kSettingsClass)})),
         [](const SaveData& d) { EXPECT_EQ(d, SaveData{}); }},
        {"a later version of the game's assembly",
         Patched(base, Str(Helpers::Nrbf::kGameLibrary), Str("Assembly-CSharp, Version=2.1.0.0, Culture=neutral")),
         [](const SaveData& d) { EXPECT_EQ(d, SaveData{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto d = SaveDataCodec::Read(c.stream, &error);
        ASSERT_TRUE(d) << error;
        c.check(*d);
    }
}

// Outside input: each of these must be refused with a reason, without crashing or hanging
TEST(SaveDataCodecTest, RefusesHostileStreams) {
    const Bytes base = SaveDataCodec::Write(SaveData{});
    const Bytes settingsRecord = Cat({{0x05}, I32(3), Str(Helpers::Nrbf::kSettingsClass)});
    const Bytes genericList = Cat({{0x01}, I32(5), I32(4), Ref(10), I32(1), I32(1)});
    const Bytes arrayRecord = Cat({{0x0F}, I32(10), I32(4), {8}});
    struct Case {
        const char* name;
        Bytes stream;
        const char* reason;
    };
    Case cases[] = {
        {"empty", {}, "ends early"},
        {"another format", Text("{\"m_coins\": 5}"), "not a binary formatter stream"},
        {"format version 2.0", Patched(base, Cat({I32(-1), I32(1), I32(0)}), Cat({I32(-1), I32(2), I32(0)})),
         "format version"},
        {"unknown record type", Patched(base, settingsRecord, Cat({{0x42}, I32(3)})), "unexpected record type 66"},
        {"a remoting call record", Patched(base, settingsRecord, Cat({{21}, I32(3)})), "unexpected record type 21"},
        {"a string for the settings", Patched(base, Ref(3), Cat({{6}, I32(90), Str("x")})),
         "unexpected record type 6 for member \"m_settings\""},
        {"array length past the end", Patched(base, arrayRecord, Cat({{0x0F}, I32(10), I32(0x7FFFFFFF), {8}})),
         "more than the stream holds"},
        {"negative array length", Patched(base, arrayRecord, Cat({{0x0F}, I32(10), I32(-4), {8}})), "negative"},
        {"items of another type", Patched(base, arrayRecord, Cat({{0x0F}, I32(10), I32(2), {9}})), "wrong class"},
        {"an array of no primitive type", Patched(base, arrayRecord, Cat({{0x0F}, I32(10), I32(4), {18}})),
         "primitive type 18"},
        {"a run of nulls outside an array", Patched(base, Ref(3), Cat({{13}, {2}})), "unexpected record type 13"},
        {"a member of another class without member types",
         Patched(base, Cat({{0x05}, I32(3), Str(Helpers::Nrbf::kSettingsClass)}),
                 Cat({{0x03}, I32(3), Str("Assets.Scripts.Game.Trophies")})),
         "without member types"},
        {"string length past the end", Patched(base, Str("m_levelIndex"), Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07}),
         "ends early"},
        {"string length of more than 31 bits", Patched(base, Str("m_levelIndex"), Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
         "31 bits"},
        {"invalid UTF-8 in an unknown member's name", Patched(base, Str("m_levelIndex"), Str("m_level\xFF\xFEndex")),
         "not valid UTF-8"},
        {"huge member count",
         Patched(base, Cat({Str(Helpers::Nrbf::kSaveDataClass), I32(33)}),
                 Cat({Str(Helpers::Nrbf::kSaveDataClass), I32(0x7FFFFFF0)})),
         "more than the stream holds"},
        {"a member twice", Patched(base, Str("m_levelIndex"), Str("m_numCompletedLevels")), "appears twice"},
        {"a member of another type",
         Patched(base, Cat({Str("skippedFromFullProgressSkins"), {0, 0, 4}}),
                 Cat({Str("skippedFromFullProgressSkins"), {1, 0, 4}})),
         "has binary type"},
        {"wrong root class", Patched(base, Cat({{0}, I32(1), I32(-1)}), Cat({{0}, I32(3), I32(-1)})),
         "root object is not"},
        {"root class of another name",
         Patched(base, Str(Helpers::Nrbf::kSaveDataClass), Str("Assets.Scripts.Game.SaveDatb")), "root object is not"},
        {"a game class from another library", Patched(base, Str(Helpers::Nrbf::kGameLibrary), Str("Evil, Version=1.0")),
         "not the game's"},
        {"a library used before it is declared", Patched(base, Cat({{0x0C}, I32(2)}), Cat({{0x0C}, I32(77)})),
         "not declared"},
        {"dangling reference", Patched(base, Ref(3), Ref(99)), "never defines"},
        {"reference to id 0", Patched(base, Ref(3), Ref(0)), "id 0"},
        {"cycle: settings refer to the root", Patched(base, Ref(3), Ref(1)), "wrong class"},
        {"cycle: a list's items refer to the list",
         Patched(base, genericList, Cat({{0x01}, I32(5), I32(4), Ref(5), I32(1), I32(1)})), "wrong class"},
        {"duplicate object id",
         Patched(base, settingsRecord, Cat({{0x05}, I32(4), Str(Helpers::Nrbf::kSettingsClass)})), "used twice"},
        {"metadata under id 0", Patched(base, genericList, Cat({{0x01}, I32(5), I32(0), Ref(10), I32(1), I32(1)})),
         "no class metadata under id 0"},
        {"root id 0", Patched(base, Cat({{0}, I32(1), I32(-1)}), Cat({{0}, I32(0), I32(-1)})), "root object is not"},
        {"metadata of an id that has none",
         Patched(base, genericList, Cat({{0x01}, I32(5), I32(10), Ref(10), I32(1), I32(1)})), "no class metadata"},
        {"_size over the capacity", Patched(base, genericList, Cat({{0x01}, I32(5), I32(4), Ref(10), I32(5), I32(1)})),
         "claims 5 entries in an array of 4"},
        {"negative _size", Patched(base, genericList, Cat({{0x01}, I32(5), I32(4), Ref(10), I32(-1), I32(1)})),
         "claims -1"},
        {"a list without items", Patched(base, genericList, Cat({{0x01}, I32(5), I32(4), {0x0A}, I32(1), I32(1)})),
         "no items array"},
        {"no end record", Bytes(base.begin(), base.end() - 1), "ends early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = Error(c.stream);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// One nested object after another, far past what any record needs: refused at the first, with
// no recursion to speak of
TEST(SaveDataCodecTest, RefusesDeepNesting) {
    Bytes stream = DeeplyNested(20000);
    EXPECT_NE(Error(stream).find("where another class belongs"), std::string::npos);
}

// Many objects: the id tables stay linear, so this reads at once
TEST(SaveDataCodecTest, ReadsManyObjectsInLinearTime) {
    Bytes stream = SaveDataCodec::Write(SaveData{});
    stream.pop_back();
    for (int i = 0; i < 300000; ++i) {
        Bytes array = Cat({{0x0F}, I32(1000 + i), I32(0), {8}});
        stream.insert(stream.end(), array.begin(), array.end());
    }
    stream.push_back(0x0B);
    std::string error;
    EXPECT_TRUE(SaveDataCodec::Read(stream, &error)) << error;
}

TEST(SaveDataCodecTest, RefusesEveryTruncation) {
    Bytes full = Golden("full");
    for (size_t length = 0; length < full.size(); ++length) {
        std::string error;
        ASSERT_FALSE(SaveDataCodec::Read(std::span(full.data(), length), &error)) << "length " << length;
        ASSERT_FALSE(error.empty());
    }
}

// Every single-bit flip of a file either is refused or gives a record that writes back stably
TEST(SaveDataCodecTest, SurvivesEveryBitFlip) {
    Bytes bytes = Golden("default");
    int refused = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            bytes[i] ^= uint8_t(1 << bit);
            std::string why;
            ASSERT_TRUE(SaveFuzz::CheckSaveBytes(bytes, why)) << "byte " << i << " bit " << bit << ": " << why;
            refused += SaveDataCodec::Read(bytes) ? 0 : 1;
            bytes[i] ^= uint8_t(1 << bit);
        }
    }
    // Flips in names, types and ids are caught; most of the file is those
    EXPECT_GT(refused, static_cast<int>(bytes.size() * 8 / 2));
}

// The fuzzer's seeds and everything it found stay regression cases
TEST(SaveDataCodecTest, ReplaysFuzzCorpusAndRegressions) {
    int files = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        std::filesystem::path dir = std::filesystem::path(SAVE_FUZZ_DIR) / folder;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
            ++files;
            std::string why;
            EXPECT_TRUE(SaveFuzz::CheckSaveBytes(ReadBytes(entry.path()), why)) << entry.path() << ": " << why;
        }
    }
    EXPECT_GT(files, 0) << "the seed corpus is missing";
}

}  // namespace
}  // namespace SaveTests
