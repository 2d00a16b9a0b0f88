// Checks every authored file under an asset folder: JSON, kinds, record and component
// types, every field, every reference. Exits non-zero on any problem.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"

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
    Engine::DataReport report;
    Engine::Assets::CheckAll(report);
    size_t files = 0;
    for (const std::string& address : Engine::Assets::Addresses())
        files += std::filesystem::path(Engine::Assets::PathOf(address)).extension() == ".json";
    if (!report.Ok()) {
        std::fprintf(stderr, "%s", report.ToString().c_str());
        std::fprintf(stderr, "assetcheck: %zu problem(s) in %s\n", report.Issues().size(), Engine::Assets::Root().c_str());
        return 1;
    }
    std::printf("assetcheck: %zu data files in %s, no problems\n", files, Engine::Assets::Root().c_str());
    return 0;
}
