// Renders every window template, in each of its states, to PNG files at a phone's, a notched
// tall phone's and a tablet's size, for designers to look over
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/ui/text/TextLayout.h"
#include "tools/uigallery/UIGallery.h"

namespace fs = std::filesystem;

// Exits with 2 for a bad command line, 1 when drawing or writing fails or no scene matches, and 0
// otherwise. The first failure ends the run, and pictures already written stay on disk.
int main(int argc, char** argv) {
    std::string out;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last, without its value, fails the bounds test and falls through to the
        // usage message.
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else if (arg == "--assets" && i + 1 < argc) Engine::Assets::SetRoot(argv[++i]);
        else {
            std::fprintf(stderr, "Usage: uigallery --out FOLDER [--only SCENE[,SCENE...]] [--assets FOLDER]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "Usage: uigallery --out FOLDER [--only SCENE[,SCENE...]] [--assets FOLDER]\n");
        return 2;
    }
    // Off-screen pictures need no display
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 keeps a value already set in the environment, so a caller can choose another
    // driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    Slashway::RegisterGameTypes();
    // Must follow the option loop, since --assets changes the root the fonts are read from.
    Engine::TextEngine::Instance().LoadFonts((fs::path(Engine::Assets::Root()) / "fonts").string());
    std::error_code error;
    // With an error code passed, failure does not throw; it surfaces when the first picture cannot
    // be saved.
    fs::create_directories(out, error);
    if (!UIGallery::OpenContext()) {
        std::fprintf(stderr, "uigallery: no OpenGL 3.3 context to draw with\n");
        return 1;
    }
    int written = 0;
    for (const UIGallery::ScreenSize& size : UIGallery::ScreenSizes())
        for (const UIGallery::Scene& scene : UIGallery::Scenes()) {
            // Commas round both sides make whole names match: "Shop,Win" becomes ",Shop,Win,",
            // which contains ",Win," but not ",Wi,". Spaces are not trimmed.
            if (!only.empty() && ("," + only + ",").find("," + scene.name + ",") == std::string::npos) continue;
            auto stage = UIGallery::Stage::Open(size);
            if (!stage) {
                std::fprintf(stderr, "uigallery: the interface could not be set up at %s\n", size.name.c_str());
                return 1;
            }
            scene.setUp(*stage);
            // Without these frames the picture would catch windows still opening.
            stage->Settle();
            fs::path file = fs::path(out) / (scene.name + "-" + size.name + ".png");
            if (!stage->Shoot().SavePng(file.string())) {
                std::fprintf(stderr, "uigallery: %s could not be written\n", file.string().c_str());
                return 1;
            }
            std::printf("uigallery: wrote %s (%dx%d)\n", file.string().c_str(), size.width, size.height);
            ++written;
        }
    // One matching name in the list is enough to avoid this.
    if (written == 0) {
        std::fprintf(stderr, "uigallery: no scene named \"%s\"\n", only.c_str());
        return 1;
    }
    return 0;
}
