#include "tools/soundgen/Sounds.h"

#include <iterator>

namespace SoundGen {
namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr int kRest = -1;

struct Chord {
    int root, third, fifth;
};

// A minor, then F, C and G major, two bars each
constexpr Chord kChords[] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};

const Chord& ChordOfBar(int bar) { return kChords[(bar / 2) % 4]; }

// Quarter notes over the second half, when the loop has built up
constexpr int kMelody[] = {76, kRest, 74, 72, 69, kRest, 72, 74,    72, kRest, 69, kRest, 65, 67, 69,    kRest,
                           67, kRest, 72, 76, 79, kRest, 76, kRest, 74, kRest, 71, 67,    74, 76, kRest, kRest};

struct Kit {
    Samples kick, snare, hat;
};

Kit MakeKit() {
    Tone kick;
    kick.hz = 150.0;
    kick.endHz = 45.0;
    kick.seconds = 0.25;
    kick.decay = 0.08;
    NoiseBurst snare;
    snare.seconds = 0.2;
    snare.decay = 0.06;
    snare.hz = 1800.0;
    snare.q = 0.7;
    snare.seed = 101;
    Kit kit{Render(kick), Render(snare), {}};
    Tone body;
    body.hz = 200.0;
    body.seconds = 0.1;
    body.decay = 0.04;
    Mix(kit.snare, Render(body), 0.0, 0.5);
    NoiseBurst hat;
    hat.seconds = 0.05;
    hat.decay = 0.015;
    hat.hz = 8000.0;
    hat.seed = 102;
    kit.hat = Render(hat);
    return kit;
}

void AddDrums(Samples& song, const Kit& kit, int bar) {
    double start = bar * kBar;
    for (int eighth = 0; eighth < 8; ++eighth)
        Mix(song, kit.hat, start + eighth * kBeat / 2, eighth % 2 ? 0.12 : 0.2, true);
    if (bar < 4) return;  // the drums come in after the intro
    for (int beat = 0; beat < 4; ++beat) {
        Mix(song, kit.kick, start + beat * kBeat, 0.9, true);
        if (beat % 2) Mix(song, kit.snare, start + beat * kBeat, 0.45, true);
    }
}

void AddBass(Samples& song, int bar) {
    Tone note;
    note.hz = MidiToHz(ChordOfBar(bar).root - 12);
    note.seconds = kBeat / 2;
    note.decay = 0.15;
    note.harmonics = {1.0, 0.5, 0.25};
    Samples rendered = Render(note);
    for (int eighth = 0; eighth < 8; ++eighth) Mix(song, rendered, bar * kBar + eighth * kBeat / 2, 0.35, true);
}

void AddPad(Samples& song, int bar) {
    if (bar % 2) return;  // each chord is held for two bars
    const Chord& chord = ChordOfBar(bar);
    for (int note : {chord.root, chord.third, chord.fifth}) {
        Tone pad;
        pad.hz = MidiToHz(note);
        pad.seconds = 2 * kBar;
        pad.attack = 0.4;
        pad.decay = 3.0;
        pad.harmonics = {1.0, 0.3, 0.15};
        pad.vibratoHz = 0.7 + 0.1 * (note % 3);
        pad.vibratoDepth = 0.003;
        Mix(song, Render(pad), bar * kBar, 0.12, true);
    }
}

void AddArpeggio(Samples& song, int bar) {
    if (bar < 4) return;
    const Chord& chord = ChordOfBar(bar);
    const int pattern[] = {chord.root + 12, chord.third + 12, chord.fifth + 12, chord.third + 24};
    for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
        Tone pluck;
        pluck.hz = MidiToHz(pattern[sixteenth % 4]);
        pluck.seconds = 0.2;
        pluck.decay = 0.06;
        pluck.harmonics = {1.0, 0.2, 0.1};
        Mix(song, Render(pluck), bar * kBar + sixteenth * kBeat / 4, 0.1, true);
    }
}

void AddMelody(Samples& song) {
    for (int i = 0; i < int(std::size(kMelody)); ++i) {
        if (kMelody[i] == kRest) continue;
        Tone lead;
        lead.hz = MidiToHz(kMelody[i]);
        lead.seconds = 0.45;
        lead.attack = 0.01;
        lead.decay = 0.25;
        lead.harmonics = {1.0, 0.4, 0.2};
        lead.vibratoHz = 5.0;
        lead.vibratoDepth = 0.005;
        Mix(song, Render(lead), (kBars / 2) * kBar + i * kBeat, 0.25, true);
    }
}

}  // namespace

Samples MakeMusicLoop() {
    Samples song(SampleCount(kBars * kBar), 0.0);
    Kit kit = MakeKit();
    for (int bar = 0; bar < kBars; ++bar) {
        AddDrums(song, kit, bar);
        AddBass(song, bar);
        AddPad(song, bar);
        AddArpeggio(song, bar);
    }
    AddMelody(song);
    // No fades at the ends: tails were wrapped to the start, so the loop joins seamlessly
    Normalize(song, 0.7);
    return song;
}

}  // namespace SoundGen
