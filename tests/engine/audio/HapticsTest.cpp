#include <gtest/gtest.h>

#include "engine/audio/Haptics.h"

namespace {

using Engine::HapticPreset;
using Engine::Haptics;

TEST(HapticsTest, CountsEveryPresetWithOrWithoutADevice) {
    Haptics::Init();
    Haptics::ResetCounts();
    Haptics::Play(HapticPreset::LightImpact);
    Haptics::Play(HapticPreset::HeavyImpact);
    Haptics::Play(HapticPreset::HeavyImpact);
    Haptics::Play(static_cast<HapticPreset>(7));

    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::LightImpact), 1);
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::MediumImpact), 0);
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::HeavyImpact), 2);
    Haptics::ResetCounts();
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::HeavyImpact), 0);
    Haptics::Shutdown();
}

}  // namespace
