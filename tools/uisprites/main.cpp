#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/uisprites/UiSprites.h"

// Writes the UI's sprite atlas into the folder given (assets/ui): textures/UiAtlas.png and its
// record UiAtlas.json (address "ui/UiAtlas"), with the sprites' regions and nine-slice borders,
// and the icons that stand alone into icons/
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: uisprites OUTPUT_FOLDER\n");
        return argc == 2 ? 0 : 2;
    }
    std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder / "textures", ec);
    UiSprites::Atlas atlas = UiSprites::Build();
    if (!atlas.image.SavePng((folder / "textures" / "UiAtlas.png").string(), true)) return 1;
    std::ofstream json(folder / "UiAtlas.json");
    json << UiSprites::AtlasJson(atlas, "ui/textures/UiAtlas");
    if (!json) {
        std::fprintf(stderr, "uisprites: cannot write %s\n", (folder / "UiAtlas.json").string().c_str());
        return 1;
    }
    std::filesystem::create_directories(folder / "icons", ec);
    for (const UiSprites::Icon& icon : UiSprites::BuildIcons())
        if (!icon.image.SavePng((folder / "icons" / (icon.name + ".png")).string(), true)) return 1;
    for (const auto& s : atlas.sprites) std::printf("%-12s %3d x %3d\n", s.name.c_str(), s.rect.z, s.rect.w);
    return 0;
}
