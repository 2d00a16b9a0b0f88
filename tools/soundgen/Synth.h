#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The small synthesiser the game's sounds are made with. Everything is plain arithmetic on
// doubles with a seeded noise source, so the same build writes the same bytes every time
namespace SoundGen {

constexpr int kSampleRate = 22050;

using Samples = std::vector<double>;

// xorshift64*: a fixed sequence per seed, unlike the standard library's distributions
class Noise {
public:
    explicit Noise(uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // -1..1
    double Next();

private:
    uint64_t m_state;
};

double MidiToHz(int note);
size_t SampleCount(double seconds);

// A pitched voice: harmonics of a fundamental that glides exponentially from `hz` to
// `endHz`, under an attack and an exponential decay
struct Tone {
    double hz = 440.0;
    double endHz = 0.0;  // 0: no glide
    double seconds = 0.2;
    double attack = 0.002;
    double decay = 0.1;  // time constant, seconds
    std::vector<double> harmonics{1.0};
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
};
Samples Render(const Tone& tone);

// Noise through a band-pass whose centre glides from `hz` to `endHz`
struct NoiseBurst {
    double seconds = 0.2;
    double attack = 0.002;
    double decay = 0.05;
    double hz = 1000.0;
    double endHz = 0.0;  // 0: no glide
    double q = 1.0;
    uint64_t seed = 1;
};
Samples Render(const NoiseBurst& burst);

// A struck metal or glass body: partials at the given ratios of `hz`, the higher ones dying faster
Samples Bell(double hz, double seconds, double decay, const std::vector<double>& ratios);

// Adds `source` into `target` from `atSeconds`, scaled. With `wrap`, what runs past the end
// comes in again at the start (for seamless loops); otherwise `target` grows to hold it
void Mix(Samples& target, const Samples& source, double atSeconds, double gain = 1.0, bool wrap = false);
// Scales so the loudest sample is `peak`
void Normalize(Samples& samples, double peak);
// A few milliseconds of fade at both ends, so no sound starts or stops with a click
void SoftenEdges(Samples& samples);
void LowPass(Samples& samples, double hz);

// 16-bit mono PCM
std::vector<uint8_t> EncodeWav(const Samples& samples, int sampleRate = kSampleRate);

}  // namespace SoundGen
