/*
 * Runs the include-layer checker over small folder trees and compares what it reports, line by
 * line, with the expected text. A tree's files are written to a scratch folder of their own,
 * CheckTree goes through that folder under the project's rules, and Describe turns the violations
 * into strings. ProjectRules reads the rules afresh for each tree, so a change to the project's
 * layers can change what these cases should expect. A separate test hands ParseRules texts it must
 * refuse and checks the exact error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/layercheck/LayerCheck.h"

namespace fs = std::filesystem;
using Tools::LayerCheck::CheckTree;
using Tools::LayerCheck::Describe;
using Tools::LayerCheck::LayerRules;
using Tools::LayerCheck::ParseRules;

namespace {

// Reports a bad rules file with EXPECT_TRUE because the fatal ASSERT macros need a function
// returning void. The parser's error goes into the message, and the empty rules returned instead
// let the caller carry on to its own comparison.
LayerRules ProjectRules() {
    std::ifstream in(LAYERCHECK_RULES);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto rules = ParseRules(text.str(), error);
    EXPECT_TRUE(rules) << error;
    return rules ? *rules : LayerRules{};
}

struct TreeCase {
    // Serves both as the scratch folder's name and as the suffix of the test's name, so it must be
    // unique and made of letters, digits and underscores.
    const char* name;
    std::map<std::string, std::string> files;  // path from the root -> contents
    // The vectors are compared whole: a missing, extra or reordered line fails, and an empty list
    // means the tree must pass. Lines follow the order of the paths, so app/GameApp.cpp comes
    // before core/save/SaveData.cpp although that tree lists core/ first.
    std::vector<std::string> expected;         // what the check says, in order
};

// Small trees under the project's own rules, each with one kind of include
const TreeCase kCases[] = {
    {"DownwardOwnFolderAndLibraryIncludesPass",
     {{"engine/core/GameObject.h", "#include <vector>\n#include \"engine/math/Vector.h\"\n"},
      {"flow/managers/GameManager.h",
       "#include \"core/Timer.h\"\n#include \"flow/levels/Level.h\"\n#include \"engine/core/GameObject.h\"\n"},
      {"ui/managers/UIManager.cpp", "#include \"flow/managers/GameManager.h\"\n#include \"audio/AudioManager.h\"\n"},
      {"tests/flow/GameManagerTest.cpp",
       "#include \"ui/managers/UIManager.h\"\n#include \"tests/support/Harness.h\"\n"},
      {"assets/readme.txt", "#include \"gameplay/x.h\"\n"}},
     {}},
    {"AnUpwardIncludeFails",
     {{"flow/levels/LevelManager.cpp", "#include \"core/Timer.h\"\n\n#include \"gameplay/player/Player.h\"\n"}},
     {"flow/levels/LevelManager.cpp:3: #include \"gameplay/player/Player.h\": goes up a layer: gameplay/ sits above "
      "flow/"}},
    {"TheEngineIncludesNoGameCode",
     {{"engine/render/Renderer.cpp", "#include \"core/config/GameConfig.h\"\n"}},
     {"engine/render/Renderer.cpp:1: #include \"core/config/GameConfig.h\": goes up a layer: core/ sits above "
      "engine/"}},
    {"PeersDoNotIncludeEachOther",
     {{"services/FacebookManager.cpp", "#include \"audio/AudioManager.h\"\n"}},
     {"services/FacebookManager.cpp:1: #include \"audio/AudioManager.h\": includes its peer audio/ (the same layer as "
      "services/)"}},
    {"PrivateFilesBelongToTheFolderHoldingThem",
     {{"engine/render/internal/GlApi.h", ""},
      {"engine/render/Renderer.cpp", "#include \"engine/render/internal/GlApi.h\"\n"},
      {"engine/ui/Canvas.cpp", "#include \"engine/render/internal/GlApi.h\"\n"},
      {"gameplay/sword/Sword.cpp", "#include \"engine/render/detail/Batch.h\"\n"}},
     {"engine/ui/Canvas.cpp:1: #include \"engine/render/internal/GlApi.h\": reaches into the private files of "
      "engine/render/",
      "gameplay/sword/Sword.cpp:1: #include \"engine/render/detail/Batch.h\": reaches into the private files of "
      "engine/render/"}},
    {"ASourceFileOfAnotherLibraryIsPrivate",
     {{"gameplay/pickups/WorldText.cpp",
       "#include \"engine/render/GlBackend.cpp\"\n#include \"gameplay/pickups/Table.cpp\"\n"}},
     {"gameplay/pickups/WorldText.cpp:1: #include \"engine/render/GlBackend.cpp\": includes a source file of another "
      "library"}},
    {"TestsAndToolsAreNotIncludedFromBelow",
     {{"core/save/SaveData.cpp", "#include \"tests/core/save/SaveVariants.h\"\n"},
      {"app/GameApp.cpp", "#include \"tools/levelmap/Canvas.h\"\n"}},
     {"app/GameApp.cpp:1: #include \"tools/levelmap/Canvas.h\": goes up a layer: tools/ sits above app/",
      "core/save/SaveData.cpp:1: #include \"tests/core/save/SaveVariants.h\": reaches tests/, which is outside the "
      "layers"}},
    {"IncludesNameAPathFromTheRoot",
     {{"gameplay/enemies/Enemy.cpp",
       "#include \"Enemy.h\"\n#include \"../progression/skins/Skin.h\"\n#include <glm/vec3.hpp>\n"}},
     {"gameplay/enemies/Enemy.cpp:1: #include \"Enemy.h\": does not name a path from the repository root",
      "gameplay/enemies/Enemy.cpp:2: #include \"../progression/skins/Skin.h\": does not name a path from the "
      "repository root"}},
    {"CommentedOutIncludesAreNotIncludes",
     {{"core/Timer.cpp",
       "// #include \"ui/Window.h\"\n/*\n#include \"ui/Window.h\"\n*/\n#include \"ui/Lobby.h\" // really\n"}},
     {"core/Timer.cpp:5: #include \"ui/Lobby.h\": goes up a layer: ui/ sits above core/"}},
    {"AFolderOfCodeWithoutALayerFails",
     {{"sample/SliceToFill.cpp", "#include \"flow/levels/LevelManager.h\"\n"},
      {"build-x/CMakeCache.txt", ""},
      {"build-x/gen/Generated.cpp", "#include \"app/GameApp.h\"\n"},
      {"build-y/CMakeFiles/CompilerIdCXX/Id.cpp", "#include \"app/GameApp.h\"\n"}},
     {"sample/: holds C++ files but has no layer in the rules"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TreeCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.name; }

class LayerCheckTreeTest : public ::testing::TestWithParam<TreeCase> {};

TEST_P(LayerCheckTreeTest, NamesEachIncludeThatBreaksTheLayers) {
    const TreeCase& c = GetParam();
    fs::path root = fs::path(LAYERCHECK_SCRATCH) / c.name;
    // Files left by an earlier run would be checked as part of the tree. A folder that does not
    // exist yet is no error here.
    fs::remove_all(root);
    for (const auto& [path, contents] : c.files) {
        // An ofstream creates the file but not the folders above it.
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the contents are on disk
        // before CheckTree reads them.
        std::ofstream(root / path) << contents;
    }
    std::vector<std::string> said;
    for (const auto& violation : CheckTree(root, ProjectRules())) said.push_back(Describe(violation));
    EXPECT_EQ(said, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Trees, LayerCheckTreeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerCheckRulesTest, RefusesRulesItCannotPlace) {
    struct Bad {
        const char* text;
        const char* error;
    };
    // The error counts lines from 1: the second "engine" stands on the second line. A comment, a
    // blank line and an "outside:" line add no layer, so the last text fails as a whole and its
    // error has no line number.
    for (const Bad& bad : {Bad{"engine\ncore engine\n", "line 2: engine is named twice"},
                           Bad{"engine\nflow/scenery\n", "line 2: flow/scenery is not a top-level folder"},
                           Bad{"# nothing\n\noutside: tests\n", "no layers"}}) {
        std::string error;
        EXPECT_FALSE(ParseRules(bad.text, error)) << bad.text;
        EXPECT_EQ(error, bad.error);
    }
}

}  // namespace
