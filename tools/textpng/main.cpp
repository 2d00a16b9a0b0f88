// textpng: lays out a text with the game's fonts and writes it to a PNG, drawn on the CPU from the
// glyph atlas, so shaping and wrapping can be looked at without a window
#include <cstdio>
#include <cstdlib>
#include <string>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/TextRaster.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: textpng TEXT --out FILE.png [--size S] [--rect W H] [--scale PX_PER_UNIT] [--family F]\n"
                 "               [--outline W] [--align left|center|right] [--valign top|middle|bottom]\n"
                 "               [--autosize MIN MAX] [--nowrap] [--spacing K] [--fonts DIR]\n"
                 "TEXT may use \\n for a line break\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Usage();
        return 2;
    }
    std::string text, out, fonts = Engine::TextEngine::DefaultFontsDir();
    Engine::TextSettings settings;
    glm::vec2 rect{800.0f, 300.0f};
    float scale = 1.0f;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out") out = next();
        else if (arg == "--size") settings.fontSize = std::stof(next());
        else if (arg == "--rect") {
            rect.x = std::stof(next());
            rect.y = std::stof(next());
        } else if (arg == "--scale") scale = std::stof(next());
        else if (arg == "--family") settings.font = next();
        else if (arg == "--outline") settings.outlineWidth = std::stof(next());
        else if (arg == "--spacing") settings.lineSpacing = std::stof(next());
        else if (arg == "--nowrap") settings.wrap = false;
        else if (arg == "--fonts") fonts = next();
        else if (arg == "--autosize") {
            settings.autoSize = true;
            settings.minSize = std::stof(next());
            settings.maxSize = std::stof(next());
        } else if (arg == "--align") {
            std::string a = next();
            settings.alignH = a == "left"    ? Engine::TextAlignH::Left
                              : a == "right" ? Engine::TextAlignH::Right
                                             : Engine::TextAlignH::Center;
        } else if (arg == "--valign") {
            std::string a = next();
            settings.alignV = a == "top"      ? Engine::TextAlignV::Top
                              : a == "bottom" ? Engine::TextAlignV::Bottom
                                              : Engine::TextAlignV::Middle;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            Usage();
            return 2;
        } else {
            text = arg;
        }
    }
    if (out.empty()) {
        Usage();
        return 2;
    }
    std::string unescaped;
    for (size_t i = 0; i < text.size(); ++i) {
        bool lineBreak = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
        unescaped += lineBreak ? '\n' : text[i];
        i += lineBreak;
    }
    text = unescaped;

    Engine::TextEngine& engine = Engine::TextEngine::Instance();
    if (!engine.LoadFonts(fonts)) return 1;
    Engine::TextLayoutResult layout = engine.Layout(text, settings, rect, scale);
    const int margin = 16;
    Engine::TextRaster raster = Engine::RasterizeLayout(layout, engine.Atlas(), rect, scale, margin);

    // White paper, the text rectangle in grey, black outline under dark blue ink
    std::vector<uint8_t> rgb(size_t(raster.width) * size_t(raster.height) * 3, 255);
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            size_t i = size_t(y) * size_t(raster.width) + size_t(x);
            bool edge =
                (x == margin - 1 || x == raster.width - margin) && y >= margin - 1 && y <= raster.height - margin;
            edge |= (y == margin - 1 || y == raster.height - margin) && x >= margin - 1 && x <= raster.width - margin;
            float r = edge ? 200.0f : 255.0f, g = r, b = edge ? 220.0f : 255.0f;
            float o = float(raster.outline[i]) / 255.0f, f = float(raster.fill[i]) / 255.0f;
            r *= 1.0f - o;
            g *= 1.0f - o;
            b *= 1.0f - o;
            r += (20.0f - r) * f;
            g += (40.0f - g) * f;
            b += (110.0f - b) * f;
            rgb[i * 3] = uint8_t(r);
            rgb[i * 3 + 1] = uint8_t(g);
            rgb[i * 3 + 2] = uint8_t(b);
        }
    }
    if (!stbi_write_png(out.c_str(), raster.width, raster.height, 3, rgb.data(), raster.width * 3)) {
        std::fprintf(stderr, "textpng: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("textpng: %s: size %.2f, %d lines, %zu quads%s%s\n", out.c_str(), layout.fontSize, layout.lineCount,
                layout.quads.size(), layout.overflowed ? ", overflowed" : "",
                layout.missingGlyphs ? ", missing glyphs" : "");
    return 0;
}
