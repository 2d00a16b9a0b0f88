#include "tools/soundgen/Sounds.h"

#include <cstring>

namespace SoundGen {
namespace {

constexpr double kPeak = 0.89;  // about -1 dBFS

Tone Blip(double hz, double seconds, double decay, std::vector<double> harmonics = {1.0}) {
    Tone tone;
    tone.hz = hz;
    tone.seconds = seconds;
    tone.decay = decay;
    tone.harmonics = std::move(harmonics);
    return tone;
}

NoiseBurst Hiss(double seconds, double decay, double hz, double endHz, double q, uint64_t seed) {
    NoiseBurst burst;
    burst.seconds = seconds;
    burst.decay = decay;
    burst.hz = hz;
    burst.endHz = endHz;
    burst.q = q;
    burst.seed = seed;
    return burst;
}

Samples Finish(Samples samples) {
    Normalize(samples, kPeak);
    SoftenEdges(samples);
    return samples;
}

// A run of bell notes, `step` seconds apart
Samples Arpeggio(const std::vector<int>& notes, double step, double ring, double decay) {
    Samples out;
    for (size_t i = 0; i < notes.size(); ++i)
        Mix(out, Bell(MidiToHz(notes[i]), ring, decay, {1.0, 2.0, 3.01}), step * double(i), 1.0);
    return out;
}

const std::vector<double> kSquareish{1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14};
const std::vector<double> kMetal{1.0, 1.47, 2.09, 2.56, 3.17};

// Interface

Samples ButtonClick() {
    Samples out = Render(Blip(1800.0, 0.04, 0.008));
    Mix(out, Render(Hiss(0.01, 0.003, 5000.0, 0.0, 0.8, 11)), 0.0, 0.6);
    return Finish(out);
}

Samples ButtonClickRelease() { return Finish(Render(Blip(1150.0, 0.035, 0.006, {1.0, 0.3}))); }

Samples ButtonClickError() {
    Samples out;
    Mix(out, Render(Blip(165.0, 0.09, 0.05, kSquareish)), 0.0);
    Mix(out, Render(Blip(150.0, 0.12, 0.06, kSquareish)), 0.11);
    LowPass(out, 2500.0);
    return Finish(out);
}

Samples Toggle() {
    Samples out = Render(Blip(900.0, 0.05, 0.02, {1.0, 0.2}));
    Mix(out, Render(Blip(1350.0, 0.05, 0.02, {1.0, 0.2})), 0.04);
    return Finish(out);
}

Samples OpenWindow() {
    NoiseBurst swell = Hiss(0.26, 0.25, 400.0, 2600.0, 1.6, 21);
    swell.attack = 0.16;
    Samples out = Render(swell);
    Tone rise = Blip(300.0, 0.22, 0.2);
    rise.endHz = 700.0;
    Mix(out, Render(rise), 0.0, 0.15);
    return Finish(out);
}

Samples CloseWindow() {
    NoiseBurst fall = Hiss(0.22, 0.08, 2600.0, 380.0, 1.6, 22);
    fall.attack = 0.03;
    return Finish(Render(fall));
}

Samples MessageBoxInfo() { return Finish(Arpeggio({76, 81}, 0.11, 0.5, 0.25)); }

Samples MessageBoxError() {
    Samples out = Render(Blip(220.0, 0.4, 0.2, kSquareish));
    Mix(out, Render(Blip(233.1, 0.4, 0.2, kSquareish)), 0.0);
    LowPass(out, 1800.0);
    return Finish(out);
}

// Skins and currency

Samples SkinUnlock() {
    Samples out = Arpeggio({84, 88, 91, 96}, 0.08, 0.7, 0.3);
    NoiseBurst sparkle = Hiss(0.8, 0.25, 7000.0, 9000.0, 3.0, 31);
    sparkle.attack = 0.1;
    Mix(out, Render(sparkle), 0.05, 0.25);
    return Finish(out);
}

Samples SkinEquip() {
    Samples out = Render(Hiss(0.02, 0.004, 3000.0, 0.0, 1.0, 32));
    Mix(out, Arpeggio({79, 86}, 0.07, 0.35, 0.15), 0.01);
    return Finish(out);
}

Samples SkinUnlockRandomTick() {
    Samples out = Render(Blip(2500.0, 0.03, 0.006, {1.0, 0.0, 0.4}));
    Mix(out, Render(Hiss(0.01, 0.002, 6000.0, 0.0, 1.0, 33)), 0.0, 0.4);
    return Finish(out);
}

Samples CurrencyAddedTick() { return Finish(Render(Blip(3200.0, 0.025, 0.004))); }

Samples DropCollect() {
    Samples out = Render(Blip(1568.0, 0.12, 0.05));
    Mix(out, Render(Blip(2093.0, 0.14, 0.06)), 0.05, 0.8);
    return Finish(out);
}

Samples CoinCollect() {
    Samples out = Render(Blip(988.0, 0.07, 0.2, kSquareish));
    Mix(out, Render(Blip(1319.0, 0.25, 0.09, kSquareish)), 0.07);
    LowPass(out, 6000.0);
    return Finish(out);
}

Samples KeyCollect() { return Finish(Arpeggio({81, 85, 88, 93}, 0.06, 0.5, 0.2)); }

Samples OpenChest() {
    Tone creak = Blip(85.0, 0.4, 0.3, {1.0, 0.5, 0.33, 0.25, 0.2});
    creak.attack = 0.05;
    creak.vibratoHz = 23.0;
    creak.vibratoDepth = 0.08;
    Samples out = Render(creak);
    LowPass(out, 1200.0);
    Mix(out, Arpeggio({84, 88, 91, 96, 100}, 0.05, 0.6, 0.3), 0.35, 0.8);
    return Finish(out);
}

Samples WeaponSelectionTick() {
    Samples out = Render(Blip(1500.0, 0.035, 0.01, {1.0, 0.5}));
    Mix(out, Render(Hiss(0.008, 0.002, 4000.0, 0.0, 1.0, 41)), 0.0, 0.5);
    return Finish(out);
}

Samples WeaponSelectionEnd() {
    Samples out;
    for (int note : {72, 76, 79, 84}) Mix(out, Bell(MidiToHz(note), 0.9, 0.35, {1.0, 2.0, 3.01}), 0.0);
    Tone thump = Blip(110.0, 0.2, 0.06);
    thump.endHz = 55.0;
    Mix(out, Render(thump), 0.0, 1.5);
    return Finish(out);
}

// Level outcome

Samples Won() {
    Samples out;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Mix(out, Render(Blip(MidiToHz(notes[i]), 0.3, 0.12, {1.0, 0.5, 0.3})), 0.12 * i);
    for (int note : {72, 76, 79, 84}) {
        Tone held = Blip(MidiToHz(note), 1.1, 0.45, {1.0, 0.5, 0.3});
        held.attack = 0.02;
        held.vibratoHz = 5.5;
        held.vibratoDepth = 0.004;
        Mix(out, Render(held), 0.5, 0.6);
    }
    return Finish(out);
}

Samples Lost() {
    Samples out;
    const int notes[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) {
        Tone note = Blip(MidiToHz(notes[i]), i == 2 ? 0.9 : 0.35, i == 2 ? 0.35 : 0.15, {1.0, 0.5, 0.33, 0.25});
        note.attack = 0.01;
        note.vibratoHz = 4.0;
        note.vibratoDepth = i == 2 ? 0.01 : 0.0;
        Mix(out, Render(note), 0.3 * i);
        Mix(out, Render(Blip(MidiToHz(notes[i]) * 1.006, note.seconds, note.decay, {1.0, 0.5})), 0.3 * i, 0.5);
    }
    LowPass(out, 2200.0);
    return Finish(out);
}

// Combat

Samples PlayerGetHit() {
    Tone thump = Blip(130.0, 0.3, 0.08, {1.0, 0.3});
    thump.endHz = 60.0;
    Samples out = Render(thump);
    Mix(out, Render(Hiss(0.12, 0.03, 900.0, 300.0, 0.7, 51)), 0.0, 0.8);
    return Finish(out);
}

Samples PlayerDeath() {
    Tone boom = Blip(100.0, 1.2, 0.4, {1.0, 0.4, 0.2});
    boom.endHz = 32.0;
    Samples out = Render(boom);
    NoiseBurst rumble = Hiss(1.1, 0.35, 400.0, 120.0, 0.6, 52);
    rumble.attack = 0.01;
    Mix(out, Render(rumble), 0.0, 1.2);
    return Finish(out);
}

Samples SliceObject() {
    NoiseBurst swish = Hiss(0.14, 0.05, 2500.0, 6500.0, 2.0, 61);
    swish.attack = 0.03;
    Samples out = Render(swish);
    Mix(out, Bell(4200.0, 0.25, 0.08, {1.0, 1.51}), 0.05, 0.35);
    return Finish(out);
}

Samples EnemyDeath() {
    Samples out = Render(Hiss(0.35, 0.08, 700.0, 250.0, 0.5, 71));
    Tone thump = Blip(95.0, 0.3, 0.09);
    thump.endHz = 45.0;
    Mix(out, Render(thump), 0.0, 1.2);
    Mix(out, Render(Hiss(0.1, 0.02, 3000.0, 1500.0, 1.5, 72)), 0.03, 0.5);
    return Finish(out);
}

Samples EnemyShoot() {
    Tone pew = Blip(1400.0, 0.18, 0.07, {1.0, 0.25, 0.1});
    pew.endHz = 280.0;
    return Finish(Render(pew));
}

Samples ProjectileHitSuccess() {
    Samples out = Render(Hiss(0.06, 0.015, 2000.0, 800.0, 0.8, 81));
    Tone thump = Blip(210.0, 0.2, 0.05);
    thump.endHz = 110.0;
    Mix(out, Render(thump), 0.0);
    Mix(out, Bell(1000.0, 0.25, 0.08, {1.0, 2.4}), 0.0, 0.3);
    return Finish(out);
}

Samples ProjectileReflect() {
    Samples out = Bell(1250.0, 0.45, 0.18, {1.0, 2.76, 5.4});
    NoiseBurst swish = Hiss(0.15, 0.06, 1500.0, 4500.0, 2.0, 82);
    swish.attack = 0.02;
    Mix(out, Render(swish), 0.03, 0.5);
    return Finish(out);
}

Samples HitProtector() {
    Samples out = Bell(440.0, 0.7, 0.3, kMetal);
    Mix(out, Render(Hiss(0.05, 0.01, 2500.0, 0.0, 0.7, 91)), 0.0, 0.8);
    return Finish(out);
}

Samples Music() { return MakeMusicLoop(); }

const std::vector<SoundRecipe> kRecipes{
    {"bgm_default", Music},
    {"won", Won},
    {"lost", Lost},
    {"player_get_hit", PlayerGetHit},
    {"player_death", PlayerDeath},
    {"slice_object_0", SliceObject},
    {"enemy_death", EnemyDeath},
    {"enemy_shoot", EnemyShoot},
    {"projectile_hit_success", ProjectileHitSuccess},
    {"projectile_reflect", ProjectileReflect},
    {"hit_protector", HitProtector},
    {"coin_collect", CoinCollect},
    {"key_collect", KeyCollect},
    {"drop_collect", DropCollect},
    {"open_chest", OpenChest},
    {"weapon_selection_tick", WeaponSelectionTick},
    {"weapon_selection_end", WeaponSelectionEnd},
    {"open_messagebox_error", MessageBoxError},
    {"open_messagebox_info", MessageBoxInfo},
    {"open_window", OpenWindow},
    {"close_window_or_messagebox", CloseWindow},
    {"button_click", ButtonClick},
    {"button_click_error", ButtonClickError},
    {"button_click_release", ButtonClickRelease},
    {"toggle", Toggle},
    {"skin_unlock", SkinUnlock},
    {"skin_equip", SkinEquip},
    {"skin_unlock_random_tick", SkinUnlockRandomTick},
    {"currency_added_tick", CurrencyAddedTick},
};

}  // namespace

const std::vector<SoundRecipe>& Recipes() { return kRecipes; }

std::vector<uint8_t> Generate(const std::string& id) {
    for (const SoundRecipe& recipe : kRecipes)
        if (id == recipe.id) return EncodeWav(recipe.make());
    return {};
}

}  // namespace SoundGen
