#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace SoundGen {

// One sound the game plays, by the id its code and sound table use; the file is "<id>.wav"
struct SoundRecipe {
    const char* id;
    Samples (*make)();
};

const std::vector<SoundRecipe>& Recipes();
// The WAV file's bytes; empty for an unknown id
std::vector<uint8_t> Generate(const std::string& id);

// The background loop: 16 bars at 120 beats a minute, 32 s
Samples MakeMusicLoop();

}  // namespace SoundGen
