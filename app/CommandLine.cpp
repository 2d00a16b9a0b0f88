#include "app/CommandLine.h"

#include <cctype>
#include <cstdio>

#include <charconv>
#include <limits>

#include "engine/render/RenderQuality.h"
#include "flow/levels/LevelPrefabLoader.h"

namespace Slashway {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width, 64, 8192) && ParseNumber(text.substr(x + 1), height, 64, 8192);
}

}  // namespace

const char* UsageText() {
    return "Usage: slashway [options]\n"
           "  --headless         run on the virtual clock with no window\n"
           "  --virtual-clock    in a window too: each frame is 1/60 s of game time\n"
           "  --frames N         stop after N frames\n"
           "  --window WxH       window size in pixels (default 540x960)\n"
           "  --seed N           seed for the random numbers\n"
           "  --data-dir PATH    folder for the save file and preferences\n"
           "  --assets DIR       run on the asset folder DIR instead of the project's own\n"
           "  --screenshot FILE  write the frame given by --at-frame (default 1) as a PNG\n"
           "  --at-frame N       the frame --screenshot writes; the run stops after it\n"
           "  --level N|NAME     start at level index N of the level order (0 is the first), or play\n"
           "                     the level template NAME (in the order or not)\n"
           "  --autoplay         the bot plays: it swipes to start each run and moves the blade\n"
           "  --levels N         with --autoplay: quit once N levels are won (default 1)\n"
           "  --profile          print frame-time percentiles at exit (and show them on screen), and\n"
           "                     how the camera framed each level: road in view, angles, nearest object\n"
           "  --ui-dump FILE     keep FILE (JSON) up to date with every visible element of the open\n"
           "                     windows: window, object path, rectangle in window pixels (origin top\n"
           "                     left), text, whether it takes clicks\n"
           "  --lang CODE        the privacy dialog's language (en, de, hi, th); default: the system's\n"
           "  --insets TOP,BOTTOM  simulate a phone's notch and home bar: safe-area insets in pixels\n"
           "  --quality Q        drawing quality: low, medium, high, legacy (the old renderer's cost) or\n"
           "                     auto (follows the frame time); fixed at high in headless runs, auto in\n"
           "                     a window, unless the preference \"graphicsQuality\" names a step\n"
           "  --version          print the version and exit\n"
           "  --help             print this text and exit\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--virtual-clock") {
            o.virtualClock = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--version") {
            o.showVersion = true;
        } else if (arg == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return result;
            if (!ParseNumber<uint64_t>(*v, o.frames, 1, std::numeric_limits<uint64_t>::max()))
                result.error = "--frames takes a positive whole number, not \"" + *v + "\"";
        } else if (arg == "--window") {
            const std::string* v = value("a size such as 540x960");
            if (!v) return result;
            if (!ParseWindowSize(*v, o.windowWidth, o.windowHeight))
                result.error = "--window takes WIDTHxHEIGHT between 64 and 8192, not \"" + *v + "\"";
        } else if (arg == "--seed") {
            const std::string* v = value("a number");
            if (!v) return result;
            uint32_t seed = 0;
            if (ParseNumber<uint32_t>(*v, seed, 0, std::numeric_limits<uint32_t>::max())) o.seed = seed;
            else result.error = "--seed takes a whole number from 0 to 4294967295, not \"" + *v + "\"";
        } else if (arg == "--screenshot") {
            const std::string* v = value("a PNG file");
            if (!v) return result;
            if (v->empty()) result.error = "--screenshot needs a file";
            o.screenshot = *v;
        } else if (arg == "--at-frame") {
            const std::string* v = value("a frame number");
            if (!v) return result;
            if (!ParseNumber<uint64_t>(*v, o.screenshotFrame, 1, std::numeric_limits<uint64_t>::max()))
                result.error = "--at-frame takes a positive whole number, not \"" + *v + "\"";
        } else if (arg == "--level") {
            const std::string* v = value("a level index or name");
            if (!v) return result;
            int level = 0;
            if (ParseNumber<int>(*v, level, 0, 9999)) o.level = level;
            else if (Game::Levels::LevelPrefabLoader::IsLevelName(*v)) o.levelName = *v;
            else
                result.error =
                    "--level takes a level index from 0 to 9999 or a level name of letters, digits and _, "
                    "not \"" +
                    *v + "\"";
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--levels") {
            const std::string* v = value("a number of levels");
            if (!v) return result;
            if (!ParseNumber<int>(*v, o.levels, 1, 9999))
                result.error = "--levels takes a number of levels from 1 to 9999, not \"" + *v + "\"";
        } else if (arg == "--profile") {
            o.profile = true;
        } else if (arg == "--ui-dump") {
            const std::string* v = value("a JSON file");
            if (!v) return result;
            if (v->empty()) result.error = "--ui-dump needs a file";
            o.uiDump = *v;
        } else if (arg == "--lang") {
            const std::string* v = value("a language code");
            if (!v) return result;
            bool letters = v->size() >= 2 && v->size() <= 8;
            for (char c : *v)
                letters = letters && (std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '_');
            if (!letters) result.error = "--lang takes a language code such as en, de, hi or th, not \"" + *v + "\"";
            o.language = *v;
        } else if (arg == "--insets") {
            const std::string* v = value("TOP,BOTTOM");
            if (!v) return result;
            float top = 0.0f, bottom = 0.0f;
            char extra = 0;
            if (std::sscanf(v->c_str(), "%f,%f%c", &top, &bottom, &extra) != 2 || top < 0.0f || bottom < 0.0f ||
                top > 4096.0f || bottom > 4096.0f)
                result.error = "--insets takes two pixel counts TOP,BOTTOM (e.g. 132,102), not \"" + *v + "\"";
            else o.insets = glm::vec2(top, bottom);
        } else if (arg == "--quality") {
            const std::string* v = value("a quality step");
            if (!v) return result;
            if (*v == "auto") o.adaptiveQuality = true;
            else if (auto step = Engine::RenderQuality::Parse(*v)) o.quality = *step;
            else result.error = "--quality takes low, medium, high, legacy, auto or 0 to 3, not \"" + *v + "\"";
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return result;
            if (v->empty()) result.error = "--data-dir needs a folder";
            o.dataDir = *v;
        } else if (arg == "--assets") {
            const std::string* v = value("a folder");
            if (!v) return result;
            if (v->empty()) result.error = "--assets needs a folder";
            o.assetsDir = *v;
        } else {
            result.error = "unknown option \"" + arg + "\"";
        }
        if (!result.error.empty()) return result;
    }
    // A screenshot run ends with the frame it writes unless told to go on
    if (!o.screenshot.empty() && o.frames == 0) o.frames = o.screenshotFrame;
    return result;
}

}  // namespace Slashway
