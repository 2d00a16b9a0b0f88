/*
 * Writes pictures with PngWriter and reads them back with stb_image, an independent decoder, so a
 * mistake shared by the engine's own writing and reading cannot hide. TestPicture makes the
 * pixels, Read decodes a file into the same Color32 layout, and the tests compare the two. The
 * calls follow the writer's order: construct, check Ok(), hand over rows from the top, then
 * Finish(), whose result tells whether the file is complete.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/platform/Rng.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "tests/engine/render/StbImageRead.h"

namespace RenderTests {
namespace {

using Engine::Color32;

// The process id keeps test programs running at the same time from overwriting each other's files.
std::string ScratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("png_writer_" + std::to_string(getpid()) + "_" + name)).string();
}

// Smooth gradients (which the row filters predict well), noise (which they cannot) and alpha
// that varies, an odd size so no row lines up with anything
Engine::Image TestPicture(int width, int height) {
    Engine::Image image;
    image.width = width;
    image.height = height;
    Engine::Rng rng(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Picks 8 x 8 blocks along diagonals: block (0, 0) is noise, block (1, 0) is smooth,
            // and block (1, 2) is noise again because 1 + 2 divides by 3. The fixed seed repeats
            // the same picture on each run.
            bool noisy = (x / 8 + y / 8) % 3 == 0;
            image.pixels.push_back(noisy ? Color32(uint8_t(rng.Range(0, 256)), uint8_t(rng.Range(0, 256)),
                                                   uint8_t(rng.Range(0, 256)), uint8_t(rng.Range(0, 256)))
                                         : Color32(uint8_t(x * 5), uint8_t(y * 3), uint8_t(x + y), uint8_t(255 - x)));
        }
    return image;
}

// Zero sizes and no pixels mean that the file could not be read. The channel count is the file's
// own, although the pixels are always expanded to four channels.
struct Decoded {
    int width = 0, height = 0, channels = 0;
    std::vector<Color32> pixels;
};

Decoded Read(const std::string& path) {
    Decoded d;
    unsigned char* data = stbi_load(path.c_str(), &d.width, &d.height, &d.channels, 4);
    if (!data) return d;
    // Relies on Color32 being four bytes in the order r, g, b, a. The pixels are copied out before
    // stb_image's buffer is freed.
    const Color32* first = reinterpret_cast<const Color32*>(data);
    d.pixels.assign(first, first + size_t(d.width) * size_t(d.height));
    stbi_image_free(data);
    return d;
}

struct RoundTrip {
    bool keepAlpha;
    int band;  // rows handed over at a time
};

class PngWriterRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PngWriterRoundTrip, AnotherDecoderReadsBackEveryPixel) {
    const Engine::Image picture = TestPicture(37, 23);
    std::string path = ScratchPath("round.png");
    Engine::PngWriter png(path, picture.width, picture.height, GetParam().keepAlpha);
    ASSERT_TRUE(png.Ok());
    for (int top = 0; top < picture.height; top += GetParam().band) {
        // The last band may be shorter: 23 rows in bands of 5 go over as 5, 5, 5, 5 and 3.
        int rows = std::min(GetParam().band, picture.height - top);
        ASSERT_TRUE(png.WriteRows(picture.pixels.data() + size_t(top) * size_t(picture.width), rows));
    }
    ASSERT_TRUE(png.Finish());

    Decoded d = Read(path);
    // The size checks must stop the test here, since the loop below indexes the decoded pixels by
    // the picture's count and a failed read has none.
    ASSERT_EQ(d.width, picture.width);
    ASSERT_EQ(d.height, picture.height);
    EXPECT_EQ(d.channels, GetParam().keepAlpha ? 4 : 3);
    int wrong = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        Color32 want = picture.pixels[i];
        // Without an alpha channel in the file the decoder reports 255, whatever the picture held.
        if (!GetParam().keepAlpha) want.a = 255;
        const Color32& got = d.pixels[i];
        wrong += got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a;
    }
    EXPECT_EQ(wrong, 0);
    std::filesystem::remove(path);
}

// Single rows, bands that do not divide the height, and all 23 rows in one call.
INSTANTIATE_TEST_SUITE_P(BandsAndChannels, PngWriterRoundTrip,
                         ::testing::Values(RoundTrip{false, 1}, RoundTrip{false, 5}, RoundTrip{true, 1},
                                           RoundTrip{true, 23}));

TEST(PngWriterTest, AFileLeftShortOrUnwritableIsAFailureAndLeavesNothing) {
    const Engine::Image picture = TestPicture(16, 8);
    {
        // Fewer rows than the header promised: no file that looks whole
        std::string path = ScratchPath("short.png");
        Engine::PngWriter png(path, 16, 8, false);
        ASSERT_TRUE(png.WriteRows(picture.pixels.data(), 7));
        // The writer is still alive when the file is looked for, so Finish() itself has to remove
        // it, not the destructor.
        EXPECT_FALSE(png.Finish());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    {
        // More rows than the picture has
        std::string path = ScratchPath("long.png");
        Engine::PngWriter png(path, 16, 4, false);
        EXPECT_FALSE(png.WriteRows(picture.pixels.data(), 8));
        // A refused write spoils the file for good: Finish() fails afterwards too.
        EXPECT_FALSE(png.Finish());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    {
        // A folder that is not there
        Engine::PngWriter png(ScratchPath("no-such-folder/x.png"), 16, 8, false);
        // The constructor reports a path it cannot open through Ok(), and later calls on such a
        // writer just return false.
        EXPECT_FALSE(png.Ok());
        EXPECT_FALSE(png.WriteRows(picture.pixels.data(), 8));
        EXPECT_FALSE(png.Finish());
    }
    // An empty image is refused by the image's own writer too
    EXPECT_FALSE(Engine::Image().SavePng(ScratchPath("empty.png")));
}

TEST(PngWriterTest, AnImageSavesOpaqueUnlessItKeepsAlpha) {
    Engine::Image picture = TestPicture(9, 6);
    std::string path = ScratchPath("image.png");
    ASSERT_TRUE(picture.SavePng(path));
    Decoded opaque = Read(path);
    Decoded kept;
    // Overwrites the same file, so the opaque version had to be read first. If this save fails,
    // kept stays empty and the size check below reports it.
    if (picture.SavePng(path, true)) kept = Read(path);
    ASSERT_EQ(opaque.pixels.size(), picture.pixels.size());
    ASSERT_EQ(kept.pixels.size(), picture.pixels.size());
    int opaqueWrong = 0, keptWrong = 0, translucent = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        opaqueWrong += opaque.pixels[i].a != 255 || opaque.pixels[i].g != picture.pixels[i].g;
        keptWrong += kept.pixels[i].a != picture.pixels[i].a;
        translucent += picture.pixels[i].a != 255;
    }
    // Guards the alpha comparison against a fully opaque picture. Column 8 lies in a smooth block
    // and has alpha 255 - 8 = 247, so there are always translucent pixels.
    EXPECT_GT(translucent, 0);
    EXPECT_EQ(opaqueWrong, 0);
    EXPECT_EQ(keptWrong, 0);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace RenderTests
