// Draws the picture of every skin from its own template, off-screen, and writes the shop's
// icons: skins/icons/<Name>.png (the tile icon), <Name>_Reward.png (the win screen's larger
// picture) and <Name>_Mask.png (its outline), <Name> being the last part of the skin
// template's address. Sword skins are the templates under skins/swords/, trail skins those
// under skins/trails/.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "tools/skinicons/IconStudio.h"

namespace {

namespace fs = std::filesystem;
using SkinIcons::SkinKind;

struct Options {
    std::string assets;
    std::string out;
    std::string only;
    std::string sheet;
    int iconSize = 256;
    int rewardSize = 512;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--assets" && (v = next())) o.assets = v;
        else if (a == "--out" && (v = next())) o.out = v;
        else if (a == "--only" && (v = next())) o.only = v;
        else if (a == "--sheet" && (v = next())) o.sheet = v;
        else if (a == "--size" && (v = next())) o.iconSize = std::atoi(v);
        else if (a == "--reward-size" && (v = next())) o.rewardSize = std::atoi(v);
        else return false;
    }
    // Both sizes come from one picture by halving
    int ratio = o.iconSize > 0 ? o.rewardSize / o.iconSize : 0;
    return o.iconSize >= 16 && ratio >= 1 && o.rewardSize == o.iconSize * ratio && (ratio & (ratio - 1)) == 0;
}

struct Skin {
    std::string address;
    std::string name;
    SkinKind kind;
};

std::vector<Skin> SkinTemplates(const std::string& only) {
    std::vector<Skin> skins;
    for (const std::string& address : Engine::Assets::Addresses()) {
        bool sword = address.rfind("skins/swords/", 0) == 0, trail = address.rfind("skins/trails/", 0) == 0;
        if (!sword && !trail) continue;
        std::string name = address.substr(address.rfind('/') + 1);
        if (!only.empty() && name != only) continue;
        skins.push_back({address, name, sword ? SkinKind::Sword : SkinKind::Trail});
    }
    return skins;
}

bool WriteIcons(SkinIcons::IconStudio& studio, const Skin& skin, const Options& options, SkinIcons::Sheet& sheet) {
    // Drawn at twice the largest size and halved down: smooth edges at every size
    std::optional<Engine::Image> picture = studio.Shoot(skin.address, skin.kind, options.rewardSize * 2);
    if (!picture) return false;
    Engine::Image reward = SkinIcons::Downsample(*picture, options.rewardSize);
    Engine::Image icon = SkinIcons::Downsample(reward, options.iconSize);
    sheet.Add(icon);
    const fs::path folder(options.out);
    return SkinIcons::WritePng(icon, (folder / (skin.name + ".png")).string()) &&
           SkinIcons::WritePng(reward, (folder / (skin.name + "_Reward.png")).string()) &&
           SkinIcons::WritePng(SkinIcons::Silhouette(reward), (folder / (skin.name + "_Mask.png")).string());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "Usage: skinicons [--assets FOLDER] [--out FOLDER] [--only NAME] [--size N] [--reward-size M]\n"
                     "                 [--sheet FILE.png]\n"
                     "  M is N times a power of two (default 256 and 512); the icons go to\n"
                     "  <assets>/skins/icons unless --out names another folder; --sheet also lays every icon\n"
                     "  out on tiles in one picture, to look them over\n");
        return 2;
    }
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    if (!options.assets.empty()) Engine::Assets::SetRoot(options.assets);
    if (options.out.empty()) options.out = (fs::path(Engine::Assets::Root()) / "skins" / "icons").string();
    Slashway::RegisterGameTypes();

    std::vector<Skin> skins = SkinTemplates(options.only);
    if (skins.empty()) {
        std::fprintf(stderr, "skinicons: no skin templates%s%s\n", options.only.empty() ? "" : " named ",
                     options.only.c_str());
        return 1;
    }
    std::unique_ptr<SkinIcons::IconStudio> studio = SkinIcons::IconStudio::Open(options.rewardSize * 2);
    if (!studio) {
        std::fprintf(stderr, "skinicons: no OpenGL 3.3 context to draw with\n");
        return 1;
    }
    std::error_code error;
    fs::create_directories(options.out, error);
    int failed = 0;
    SkinIcons::Sheet sheet;
    for (const Skin& skin : skins) {
        bool ok = WriteIcons(*studio, skin, options, sheet);
        std::printf("%-16s %s\n", skin.name.c_str(), ok ? "written" : "FAILED");
        failed += ok ? 0 : 1;
    }
    std::printf("%zu skins, %d failed, icons in %s\n", skins.size(), failed, options.out.c_str());
    if (!options.sheet.empty() && !SkinIcons::WritePng(sheet.Compose(6), options.sheet)) return 1;
    return failed == 0 ? 0 : 1;
}
