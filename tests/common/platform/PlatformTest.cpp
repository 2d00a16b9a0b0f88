/*
 * Checks the small platform helpers one by one: the application's names and the ids built from
 * them, file and directory search, whole-file writing, wildcard matching, the deadline timer and
 * the dispose-once base class. The file tests build their own tree in a scratch folder and remove
 * it at the end. Names set on Identity are shared state, so its fixture resets them after the
 * test, while the timer tests depend on the fixture's frame loop to move time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/platform/Disposable.h"
#include "common/platform/Files.h"
#include "common/platform/Identity.h"
#include "common/platform/Timer.h"
#include "tests/common/async/AsyncFixture.h"
#include "tests/support/EngineReset.h"

using namespace Orvek::Common;
namespace fs = std::filesystem;

namespace {

class IdentityTest : public ::testing::Test {
protected:
    // Without this the names set in a test would still be there for the next one, which may expect
    // the defaults.
    void TearDown() override { Identity::ResetForTests(); }
};

TEST_F(IdentityTest, ValueJoinsTheTrimmedNamesAndIdsLoseSeparators) {
    EXPECT_EQ(Identity::Value(), "Orvek_Slashway");
    Identity::SetNames(" My Co. ", "Game 2 ");
    EXPECT_EQ(Identity::Value(), "My Co._Game 2");

    struct Case {
        const char* prefix;
        const char* suffix;
        const char* expected;
    };
    // Prefix and suffix are trimmed first, and one left empty adds no underscore. After that each
    // separator becomes its own underscore, without merging: " pre, x " turns into "pre__x", and
    // "My Co._Game 2" into "My_Co__Game_2".
    const Case cases[] = {
        {"", "", "My_Co__Game_2_Orvek_Common_Save_Slot"},
        {"  ", "\t", "My_Co__Game_2_Orvek_Common_Save_Slot"},
        {" pre, x ", "", "pre__x_My_Co__Game_2_Orvek_Common_Save_Slot"},
        {"", " v.2 ", "My_Co__Game_2_Orvek_Common_Save_Slot_v_2"},
        {"a", "b", "a_My_Co__Game_2_Orvek_Common_Save_Slot_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("prefix '") + c.prefix + "' suffix '" + c.suffix + "'");
        EXPECT_EQ(Identity::GetUniqueId("Orvek.Common.Save-Slot", c.prefix, c.suffix), c.expected);
    }
}

void Touch(const fs::path& file) {
    // An ofstream does not create missing folders, so they have to exist before the file is
    // opened.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(FilesTest, FindSearchesTheStartTreeThenOneTreeUpPerLevel) {
    fs::path root = TestSupport::FreshScratchFolder("files_find_");
    fs::path start = root / "game" / "tools";
    fs::create_directories(start / "deep");
    Touch(start / "deep" / "local.cfg");
    Touch(root / "game" / "assets" / "sibling.json");
    Touch(root / "top.json");
    fs::create_directories(root / "game" / "Plugins" / "native");

    struct Case {
        const char* pattern;
        int level;
        bool found;
        fs::path path;
    };
    // The level is the number of parents to climb from game/tools: 0 searches tools, 1 also game,
    // 2 also the scratch root. No case goes above 2, so the search stays inside the scratch
    // folder.
    const Case cases[] = {
        {"local.cfg", 0, true, start / "deep" / "local.cfg"},
        {"*.cfg", 0, true, start / "deep" / "local.cfg"},
        {"sibling.json", 0, false, {}},
        {"sibling.json", 1, true, root / "game" / "assets" / "sibling.json"},
        {"top.json", 1, false, {}},  // stops after the parent's tree
        {"top.json", 2, true, root / "top.json"},
        {"sib??ng.*", 1, true, root / "game" / "assets" / "sibling.json"},
        {"deep", 0, false, {}},  // a directory is no file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " level " + std::to_string(c.level));
        FindResult result = Files::Find(start.string(), c.pattern, c.level);
        EXPECT_EQ(result.found, c.found);
        // A failed search leaves the path empty, which the {} in the table stands for.
        EXPECT_EQ(fs::path(result.path), c.path);
    }

    FindResult folder = Directories::Find(start.string(), "nat*", 1);
    EXPECT_TRUE(folder.found);
    EXPECT_EQ(fs::path(folder.path), root / "game" / "Plugins" / "native");
    EXPECT_FALSE(Directories::Find(start.string(), "local.cfg", 0).found);
    fs::remove_all(root);
}

TEST(FilesTest, ReplaceAllTextWritesWholeFilesAndRefusesPathsWithoutAName) {
    fs::path root = TestSupport::FreshScratchFolder("files_write_");
    fs::path file = root / "new" / "folder" / "notes.txt";
    Files::ReplaceAllText(file.string(), "first, longer text");
    // The second text is shorter than the first, so a write that did not truncate would leave the
    // tail of the old text behind.
    Files::ReplaceAllText((root / "new" / "folder").string(), "notes.txt", "second");
    std::stringstream content;
    content << std::ifstream(file).rdbuf();
    EXPECT_EQ(content.str(), "second");

    // A bare name has no folder part. std::invalid_argument derives from std::logic_error, so this
    // line alone does not tell the two apart.
    EXPECT_THROW(Files::ReplaceAllText("notes.txt", "x"), std::logic_error);
    std::string blank = (root / "other" / " ").string();
    // Caught by hand because the message is compared too, and it has to quote the path as it was
    // given.
    try {
        Files::ReplaceAllText(blank, "x");
        FAIL() << "a blank file name was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "File name is null or empty. Path: " + blank);
    }
    EXPECT_TRUE(fs::is_directory(root / "other"));  // the folder is made before the name is checked
    fs::remove_all(root);
}

TEST(FilesTest, PatternsMatchWholeNames) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A star may stand for nothing, a question mark needs exactly one character. In "mississippi"
    // the first try at "sip" starts at "sis" and fails on its third letter, so the matcher must go
    // back and let the star take more.
    const Case cases[] = {
        {"a.json", "*.json", true}, {"a.json.bak", "*.json", false}, {"abc", "a?c", true},
        {"ac", "a?c", false},       {"aXbXc", "a*b*c", true},        {"", "*", true},
        {"abc", "ab", false},       {"mississippi", "*sip*", true},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

using TimerTest = AsyncFixture;

TEST_F(TimerTest, ADeadlineFollowsTheEngineClock) {
    EXPECT_TRUE(Timer(Seconds(0)).IsElapsed());
    Timer timer(Seconds(1.0));
    // After 59 frames the second is not yet over and after 61 it is. The 60th is left unchecked,
    // since rounding could put it on either side of the deadline.
    for (int i = 0; i < 59; ++i) loop->RunFrame();
    EXPECT_TRUE(timer.IsWorking());
    loop->RunFrame();
    loop->RunFrame();
    EXPECT_TRUE(timer.IsElapsed());
    timer.Reset();
    EXPECT_TRUE(timer.IsWorking());
    EXPECT_DOUBLE_EQ(timer.Duration().count(), 1.0);
}

class Counted : public Disposable {
public:
    int disposals = 0;
    bool fail = false;

protected:
    void OnDispose() override {
        // Counted before the throw, so a release that fails is counted as well.
        ++disposals;
        if (fail) throw std::runtime_error("release failed");
    }
};

TEST(DisposableTest, DisposesOnceEvenWhenReleasingFails) {
    Counted plain;
    plain.Dispose();
    plain.Dispose();
    EXPECT_EQ(plain.disposals, 1);
    EXPECT_TRUE(plain.IsDisposed());

    Counted failing;
    failing.fail = true;
    EXPECT_THROW(failing.Dispose(), std::runtime_error);
    // A failed release is not tried again: the object counts as disposed although OnDispose threw.
    EXPECT_NO_THROW(failing.Dispose());
    EXPECT_EQ(failing.disposals, 1);
    EXPECT_TRUE(failing.IsDisposed());
    EXPECT_NO_THROW(Disposable::Empty()->Dispose());
}

}  // namespace
