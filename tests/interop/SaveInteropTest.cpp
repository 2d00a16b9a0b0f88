// The save format against the .NET binary formatter (Mono's), member by member: what the
// formatter writes, our reader and the save tool read; what our writer and the save tool
// write, the formatter reads.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "core/save/SaveDataCodec.h"
#include "core/save/SaveDataJson.h"
#include "tests/core/save/SaveTestFiles.h"
#include "tests/core/save/SaveVariants.h"

namespace SaveTests {
namespace {

using Json = nlohmann::ordered_json;
using Helpers::SaveDataCodec;

struct Result {
    int exitCode = -1;
    std::string out;
};

// Runs a program without a shell and collects its standard output
Result RunProgram(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    Result r;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) r.out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

Result Formatter(const std::vector<std::string>& args) {
    std::vector<std::string> all{"mono", SAVE_PEER};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(all);
}

// The record in `file` as the formatter reads it
Json FormatterDump(const std::string& file) {
    Result r = Formatter({"dump", file});
    EXPECT_EQ(r.exitCode, 0) << "the formatter cannot read " << file;
    return Json::parse(r.out, nullptr, false);
}

bool IsFloatMember(const std::string& name) {
    for (const auto& m : Assets::Scripts::Game::SaveDataMembers())
        if (m.name == name) return m.Kind() == Assets::Scripts::Game::SaveMemberKind::Single;
    return false;
}

// Member by member; floats compare as floats, since each side prints its own shortest digits
void ExpectSameMembers(const Json& ours, const Json& theirs) {
    ASSERT_TRUE(theirs.is_object()) << theirs;
    EXPECT_EQ(ours.size(), theirs.size());
    for (const auto& [name, value] : ours.items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(theirs.contains(name));
        const Json& other = theirs[name];
        if (IsFloatMember(name) && value.is_number() && other.is_number()) {
            EXPECT_EQ(value.get<float>(), other.get<float>());
        } else {
            EXPECT_EQ(value, other);
        }
    }
}

class SaveInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(SAVE_PEER))
            << SAVE_PEER << " is missing: the interop_compile_save_peer test builds it (it needs Mono)";
    }
    ScratchFolder m_dir;
};

TEST_F(SaveInteropTest, OurReaderAndTheSaveToolReadWhatTheFormatterWrites) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        std::string file = m_dir.File(v.name + ".dat");
        std::vector<std::string> args{"write", v.name == "full-types-when-needed" ? "full" : v.name, file};
        if (v.name == "full-types-when-needed") args.push_back("--types-when-needed");
        ASSERT_EQ(Formatter(args).exitCode, 0);
        Json theirs = FormatterDump(file);

        std::string error;
        auto ours = SaveDataCodec::Read(ReadBytes(file), &error);
        ASSERT_TRUE(ours) << error;
        ExpectSameMembers(Assets::Scripts::Game::SaveDataToJson(*ours), theirs);
        EXPECT_EQ(*ours, v.record);
        if (v.sameBytes) {
            EXPECT_EQ(SaveDataCodec::Write(*ours), ReadBytes(file));
        }
        // The checked-in copies are what this formatter writes today
        EXPECT_EQ(ReadBytes(file), Golden(v.name)) << "regenerate tests/core/save/data (see its README)";

        Result dump = RunProgram({SAVETOOL, "dump", file});
        ASSERT_EQ(dump.exitCode, 0);
        ExpectSameMembers(Json::parse(dump.out), theirs);
    }
}

TEST_F(SaveInteropTest, TheFormatterReadsWhatOurWriterWrites) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        std::string file = m_dir.File(v.name + ".ours.dat");
        WriteBytes(file, SaveDataCodec::Write(v.record));
        ExpectSameMembers(Assets::Scripts::Game::SaveDataToJson(v.record), FormatterDump(file));
    }
}

// Every member set through the save tool, from the values of the full record
TEST_F(SaveInteropTest, TheFormatterReadsWhatTheSaveToolSets) {
    std::string file = m_dir.File("Slashway.dat");
    ASSERT_EQ(RunProgram({SAVETOOL, "new", file}).exitCode, 0);
    std::vector<std::string> command{SAVETOOL, "set", file};
    Json full = Assets::Scripts::Game::SaveDataToJson(FullRecord());
    for (const auto& [name, value] : full.items()) {
        if (name == "m_settings") {
            for (const auto& [sub, v] : value.items()) command.push_back("m_settings." + sub + "=" + v.dump());
        } else {
            command.push_back(name + "=" + (value.is_string() ? value.get<std::string>() : value.dump()));
        }
    }
    ASSERT_EQ(RunProgram(command).exitCode, 0);
    ExpectSameMembers(full, FormatterDump(file));
    // And the default record that `new` wrote is now the backup
    ExpectSameMembers(Assets::Scripts::Game::SaveDataToJson(SaveData{}), FormatterDump(file + ".bak"));
}

// Streams the formatter's writer does not make, crafted from one of ours: each is read or refused
// as the formatter reads or refuses it, and where both read, to the same record
TEST_F(SaveInteropTest, ReadsWhatTheFormatterReadsAndRefusesTheRest) {
    const Bytes base = SaveDataCodec::Write(SaveData{});
    const Bytes weapon =
        Cat({{0x05}, I32(-7), Str(Helpers::Nrbf::kWeaponTypeClass), I32(1), Str("value__"), {0, 8}, I32(2), I32(0)});
    const Bytes list = Cat({{0x01}, I32(5), I32(4), Ref(10), I32(1), I32(1)});
    struct Case {
        const char* name;
        Bytes stream;
        bool readable;
        // Where it reads what we refuse: two values for one member, or an object of the
        // wrong class put in a member (which it then reads as if it were of the right one)
        bool formatterReads = readable;
    } cases[] = {
        {"a member this build does not know", Patched(base, Str("m_levelIndex"), Str("m_levelIndey")), true},
        {"an unknown member named in broken UTF-8", Patched(base, Str("m_levelIndex"), Str("m_level\xFF\xFEndex")),
         false},
        {"a boolean of 2", Patched(base, Cat({{1, 1, 1}, I32(0)}), Cat({{1, 2, 1}, I32(0)})), true},
        {"a null enum", Patched(base, weapon, Bytes{0x0A}), true},
        {"bytes after the end", Cat({base, Text("tail")}), true},
        {"format version 2.0", Patched(base, Cat({I32(-1), I32(1), I32(0)}), Cat({I32(-1), I32(2), I32(0)})), false},
        {"a string where a number belongs",
         Patched(base, Cat({Str("skippedFromFullProgressSkins"), {0, 0, 4}}),
                 Cat({Str("skippedFromFullProgressSkins"), {1, 0, 4}})),
         false},
        {"a member twice", Patched(base, Str("m_levelIndex"), Str("m_numCompletedLevels")), false, true},
        {"a list claiming more entries than it holds",
         Patched(base, list, Cat({{0x01}, I32(5), I32(4), Ref(10), I32(9), I32(1)})), false},
        {"the settings are the record itself", Patched(base, Ref(3), Ref(1)), false, true},
        {"a dangling reference", Patched(base, Ref(3), Ref(99)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = m_dir.File("crafted.dat");
        WriteBytes(file, c.stream);
        Result theirs = Formatter({"dump", file});
        std::string error;
        auto ours = SaveDataCodec::Read(c.stream, &error);
        EXPECT_EQ(theirs.exitCode == 0, c.formatterReads)
            << "the formatter " << (theirs.exitCode == 0 ? "reads" : "refuses") << " it";
        EXPECT_EQ(ours.has_value(), c.readable) << error;
        if (ours && theirs.exitCode == 0)
            ExpectSameMembers(Assets::Scripts::Game::SaveDataToJson(*ours), Json::parse(theirs.out, nullptr, false));
    }
}

}  // namespace
}  // namespace SaveTests
