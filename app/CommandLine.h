#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Slashway {

struct CommandLine {
    bool headless = false;
    // A window on the virtual clock: every frame is 1/60 s of game time however long it takes
    bool virtualClock = false;
    uint64_t frames = 0;  // 0: until the window closes (headless: a default length)
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string assetsDir;   // empty: the project's assets folder
    std::string screenshot;  // written at frame `screenshotFrame`
    uint64_t screenshotFrame = 1;
    std::optional<int> level;  // index in the level order to start at
    std::string levelName;     // or the level template to play, in the order or not
    bool autoplay = false;     // the bot plays
    int levels = 1;            // levels the bot wins before the game quits
    bool profile = false;
    std::string uiDump;               // file the UI tree is kept in
    std::string language;             // the consent dialog's language ("de"); empty: the system's
    std::optional<glm::vec2> insets;  // simulated safe-area insets, top and bottom, in pixels
    std::optional<int> quality;       // a fixed quality step (RenderQuality)
    bool adaptiveQuality = false;     // --quality auto
    bool showHelp = false;
    bool showVersion = false;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace Slashway
