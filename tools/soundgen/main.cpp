#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/soundgen/Sounds.h"

// Writes every sound the game plays as "<id>.wav" into the folder given (assets/audio)
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        return argc == 2 ? 0 : 2;
    }
    std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const SoundGen::SoundRecipe& recipe : SoundGen::Recipes()) {
        std::vector<uint8_t> bytes = SoundGen::EncodeWav(recipe.make());
        std::filesystem::path file = folder / (std::string(recipe.id) + ".wav");
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%-28s %6.2f s\n", recipe.id, double(bytes.size() - 44) / 2.0 / SoundGen::kSampleRate);
    }
    return 0;
}
