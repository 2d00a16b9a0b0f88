// Checks every authored file under an asset folder: JSON, kinds, record and component
// types, every field, every reference, the level order and the levels' paths. Exits non-zero
// on any problem.
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/ui/text/TextLayout.h"
#include "flow/levels/LevelPrefabNameBuilder.h"
#include "tools/assetcheck/LevelChecks.h"

namespace {

// A level template called "Level<N>..." must carry the name the naming rule gives level N
// from what it contains ("Level12_Key_Boss"); templates not named so (test grounds) are left alone
void CheckLevelNames(Engine::DataReport& report) {
    static const std::regex numbered("^Level([0-9]+)(_.*)?$");
    for (const std::string& address : Engine::Assets::Addresses()) {
        if (address.rfind("levels/", 0) != 0) continue;
        std::string name = address.substr(7);
        std::smatch match;
        if (!std::regex_match(name, match, numbered)) continue;
        Engine::DataReport loadReport;
        auto level = Engine::Assets::LoadTemplate(address, loadReport);
        if (!level) continue;  // reported by the general check
        std::string expected = Game::Levels::LevelPrefabNameBuilder::CreateLevelPrefabName(std::stoi(match[1]), *level);
        if (expected != name)
            report.Add({address + ".json", level->Name(), "name",
                        "the level's contents name it \"" + expected + "\" by the naming rule"});
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::fprintf(stderr, "Usage: assetcheck [ASSET_FOLDER]\n");
        return 2;
    }
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    if (argc == 2) {
        if (!std::filesystem::is_directory(argv[1])) {
            std::fprintf(stderr, "assetcheck: \"%s\" is not a folder\n", argv[1]);
            return 2;
        }
        Engine::Assets::SetRoot(argv[1]);
    }
    // After the folder is known: the physics layers the templates name come from its data
    Slashway::RegisterGameTypes();
    Engine::Assets::RegisterKindChecker("fonts", [](const std::string& file, const std::string& fullPath,
                                                    Engine::DataReport& report) {
        std::string error;
        if (!Engine::TextEngine::CheckFonts(std::filesystem::path(fullPath).parent_path().string(), error))
            report.Add({file, "", "", error});
    });
    Engine::DataReport report;
    Engine::Assets::CheckAll(report);
    CheckLevelNames(report);
    Tools::CheckLevelOrder(report);
    Tools::CheckLevelGeometry(report);
    size_t files = 0;
    for (const std::string& address : Engine::Assets::Addresses())
        files += std::filesystem::path(Engine::Assets::PathOf(address)).extension() == ".json";
    if (!report.Ok()) {
        std::fprintf(stderr, "%s", report.ToString().c_str());
        std::fprintf(stderr, "assetcheck: %zu problem(s) in %s\n", report.Issues().size(),
                     Engine::Assets::Root().c_str());
        return 1;
    }
    std::printf("assetcheck: %zu data files in %s, no problems\n", files, Engine::Assets::Root().c_str());
    return 0;
}
