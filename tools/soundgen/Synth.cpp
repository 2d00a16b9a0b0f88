#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace SoundGen {
namespace {

constexpr double kTwoPi = 6.283185307179586;

double Envelope(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

double GlideHz(double hz, double endHz, double t, double seconds) {
    if (endHz <= 0.0 || seconds <= 0.0) return hz;
    return hz * std::pow(endHz / hz, t / seconds);
}

// Band-pass biquad (constant peak gain) with coefficients for one centre frequency
struct BandPass {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Tune(double hz, double q) {
        double w = kTwoPi * std::min(hz, kSampleRate * 0.45) / kSampleRate;
        double alpha = std::sin(w) / (2.0 * q);
        double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double Step(double x) {
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

double Noise::Next() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    uint64_t bits = (m_state * 0x2545F4914F6CDD1Dull) >> 11;
    return double(bits) / double(1ull << 52) - 1.0;
}

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

size_t SampleCount(double seconds) { return size_t(std::max(0.0, seconds) * kSampleRate + 0.5); }

Samples Render(const Tone& tone) {
    Samples out(SampleCount(tone.seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kSampleRate;
        double hz = GlideHz(tone.hz, tone.endHz, t, tone.seconds);
        hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        double value = 0.0;
        for (size_t k = 0; k < tone.harmonics.size(); ++k) value += tone.harmonics[k] * std::sin(phase * double(k + 1));
        out[i] = value * Envelope(t, tone.attack, tone.decay);
        phase = std::fmod(phase + kTwoPi * hz / kSampleRate, kTwoPi);
    }
    SoftenEdges(out);
    return out;
}

Samples Render(const NoiseBurst& burst) {
    Samples out(SampleCount(burst.seconds));
    Noise noise(burst.seed);
    BandPass filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kSampleRate;
        filter.Tune(GlideHz(burst.hz, burst.endHz, t, burst.seconds), burst.q);
        out[i] = filter.Step(noise.Next()) * Envelope(t, burst.attack, burst.decay);
    }
    SoftenEdges(out);
    return out;
}

Samples Bell(double hz, double seconds, double decay, const std::vector<double>& ratios) {
    Samples out(SampleCount(seconds));
    for (size_t k = 0; k < ratios.size(); ++k) {
        Tone partial;
        partial.hz = hz * ratios[k];
        partial.seconds = seconds;
        partial.attack = 0.001;
        partial.decay = decay / (1.0 + 0.6 * double(k));
        Mix(out, Render(partial), 0.0, 1.0 / (1.0 + double(k)));
    }
    return out;
}

void Mix(Samples& target, const Samples& source, double atSeconds, double gain, bool wrap) {
    size_t start = SampleCount(atSeconds);
    if (!wrap && start + source.size() > target.size()) target.resize(start + source.size(), 0.0);
    for (size_t i = 0; i < source.size(); ++i) {
        size_t at = start + i;
        if (wrap) at %= target.size();
        target[at] += source[i] * gain;
    }
}

void Normalize(Samples& samples, double peak) {
    double loudest = 0.0;
    for (double s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0) return;
    for (double& s : samples) s *= peak / loudest;
}

void SoftenEdges(Samples& samples) {
    size_t fade = std::min(samples.size() / 2, SampleCount(0.004));
    for (size_t i = 0; i < fade; ++i) {
        double g = double(i) / double(fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

void LowPass(Samples& samples, double hz) {
    double k = 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
    double state = 0.0;
    for (double& s : samples) {
        state += k * (s - state);
        s = state;
    }
}

std::vector<uint8_t> EncodeWav(const Samples& samples, int sampleRate) {
    auto dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF")) out.push_back(uint8_t(c));
    PutLittleEndian(out, 36 + dataBytes, 4);
    for (char c : std::string_view("WAVEfmt ")) out.push_back(uint8_t(c));
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, uint32_t(sampleRate), 4);
    PutLittleEndian(out, uint32_t(sampleRate) * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    for (char c : std::string_view("data")) out.push_back(uint8_t(c));
    PutLittleEndian(out, dataBytes, 4);
    for (double s : samples) {
        long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        PutLittleEndian(out, uint32_t(int32_t(value)) & 0xFFFFu, 2);
    }
    return out;
}

}  // namespace SoundGen
