#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/TempDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

size_t PrefsWarnings(const LogCapture& log) {
    size_t n = 0;
    for (const LogRecord& r : log.Records()) n += r.level == LogLevel::Warning && r.tag == "PREFS";
    return n;
}

class PreferenceStoreTest : public testing::Test {
protected:
    fs::path File() const { return m_temp.Path() / "prefs.json"; }
    Tests::TempDir m_temp;
};

using Value = std::variant<int, float, std::string>;

struct Entry {
    std::string key;
    Value value;
};

TEST_F(PreferenceStoreTest, TypedValuesSurviveAReopenExactly) {
    const std::vector<Entry> entries = {
        {"coins", 1250},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"volume", 0.1f},
        {"whole float", 2.0f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"name", std::string("Ярослав 🗡️ \"quoted\"\n\ttabbed")},
        {"empty", std::string()},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"", 7},
        {"ключ/ü", std::string("値")},
    };
    {
        PreferenceStore store(File());
        for (const Entry& e : entries) {
            if (auto* i = std::get_if<int>(&e.value)) store.SetInt(e.key, *i);
            if (auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
            if (auto* s = std::get_if<std::string>(&e.value)) store.SetString(e.key, *s);
        }
    }
    PreferenceStore reopened(File());
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.key);
        ASSERT_TRUE(reopened.HasKey(e.key));
        if (auto* i = std::get_if<int>(&e.value)) {
            EXPECT_EQ(reopened.GetInt(e.key, -1), *i);
        }
        if (auto* f = std::get_if<float>(&e.value)) {
            float read = reopened.GetFloat(e.key, -1.0f);
            EXPECT_EQ(read, *f);
            EXPECT_EQ(std::signbit(read), std::signbit(*f));
        }
        if (auto* s = std::get_if<std::string>(&e.value)) {
            EXPECT_EQ(reopened.GetString(e.key, "?"), *s);
        }
    }
}

TEST_F(PreferenceStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
    PreferenceStore store(File());
    store.SetInt("int", 5);
    store.SetFloat("float", 1.5f);
    store.SetFloat("whole", 3.0f);
    store.SetString("string", "12");

    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetInt("whole", -1), -1);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("missing", 42), 42);

    // Values a hand edit could leave behind
    WriteFile(File(), R"({"big": 4294967296, "negative big": -4294967296, "flag": true, "list": [1]})");
    PreferenceStore edited(File());
    EXPECT_EQ(edited.GetInt("big", -1), -1);
    EXPECT_EQ(edited.GetInt("negative big", -1), -1);
    EXPECT_EQ(edited.GetInt("flag", -1), -1);
    EXPECT_EQ(edited.GetString("list", "d"), "d");
    EXPECT_TRUE(edited.HasKey("flag"));
}

TEST_F(PreferenceStoreTest, DeletionsAreWrittenThrough) {
    {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.DeleteKey("a");
    }
    {
        PreferenceStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
    }
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, WritesLeaveNoTemporaryFileBehind) {
    PreferenceStore store(File());
    for (int i = 0; i < 5; ++i) store.SetInt("n" + std::to_string(i), i);
    store.DeleteKey("n0");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FolderEntries(m_temp.Path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, CorruptFileIsKeptAsideAndReadAsEmpty) {
    // The last nests far too deep to copy or write back
    const std::string deep = "{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    for (std::string corrupt : {std::string("{\"coins\": 12"), std::string("[1, 2]"), std::string(),
                                std::string("\xff\xfe{}"), std::string("\"just a string\""), deep}) {
        SCOPED_TRACE(corrupt.substr(0, 20));
        fs::remove(m_temp.Path() / "prefs.json.corrupt");
        WriteFile(File(), corrupt);
        LogCapture log;
        PreferenceStore store(File());
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_EQ(PrefsWarnings(log), 1u);
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(ReadFile(m_temp.Path() / "prefs.json.corrupt"), corrupt);

        store.SetInt("coins", 3);
        EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 3);
        EXPECT_EQ(ReadFile(m_temp.Path() / "prefs.json.corrupt"), corrupt);
    }
}

TEST_F(PreferenceStoreTest, AFolderInThePlaceOfTheFileIsNamedAsSuchAndLeftWhereItIs) {
    fs::create_directories(File() / "inside");
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json is a folder, not a preferences file"));
    EXPECT_FALSE(log.Contains("not valid JSON"));
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "prefs.json.corrupt"));
    store.SetInt("coins", 4);
    EXPECT_EQ(store.GetInt("coins"), 4) << "the run goes on in memory";
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsTheValueAndIsRetriedBySave) {
    fs::path folder = m_temp.Path() / "not-yet";
    PreferenceStore store(folder / "prefs.json");
    LogCapture log;
    store.SetInt("coins", 9);
    EXPECT_EQ(PrefsWarnings(log), 1u);
    EXPECT_EQ(store.GetInt("coins"), 9);
    EXPECT_FALSE(store.Save());

    fs::create_directories(folder);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(folder / "prefs.json").GetInt("coins"), 9);
}

TEST_F(PreferenceStoreTest, UnstorableInputIsRefusedWithoutBreakingLaterWrites) {
    PreferenceStore store(File());
    LogCapture log;
    store.SetString("bad value", "\xff\xfe");
    store.SetString("\xc3(", "bad key");
    store.SetInt("\xed\xa0\x80", 1);  // an encoded surrogate
    store.SetFloat("nan", std::nanf(""));
    store.SetFloat("infinity", std::numeric_limits<float>::infinity());
    EXPECT_EQ(PrefsWarnings(log), 5u);
    EXPECT_FALSE(store.HasKey("bad value"));
    EXPECT_FALSE(store.HasKey("nan"));
    EXPECT_FALSE(store.HasKey("infinity"));

    store.SetInt("good", 1);
    EXPECT_EQ(PreferenceStore(File()).GetInt("good"), 1);
}

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        Preferences::ResetForTests();
    }
    void TearDown() override {
        Preferences::ResetForTests();
        Application::ResetForTests();
    }
    Tests::TempDir m_temp;
};

TEST_F(PreferencesTest, LivesInPrefsJsonInTheDataFolderAndFollowsIt) {
    fs::path first = m_temp.Path() / "first";
    fs::path second = m_temp.Path() / "second";
    Application::SetPersistentDataPath(first.string());
    Preferences::SetString("skin", "red");
    EXPECT_EQ(PreferenceStore(first / "prefs.json").GetString("skin"), "red");

    Application::SetPersistentDataPath(second.string());
    EXPECT_FALSE(Preferences::HasKey("skin"));
    Preferences::SetInt("level", 4);
    EXPECT_EQ(PreferenceStore(second / "prefs.json").GetInt("level"), 4);

    Application::SetPersistentDataPath(first.string());
    EXPECT_EQ(Preferences::GetString("skin"), "red");
    EXPECT_FALSE(Preferences::HasKey("level"));
}

}  // namespace
}  // namespace Engine
