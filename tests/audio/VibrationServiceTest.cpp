/*
 * Plays vibrations through the static service and reads the result from the play counts that
 * `Haptics` keeps for each preset. Both sides are shared between tests, so the fixture clears the
 * counts and installs its own settings first.
 */
#include "audio/VibrationService.h"

#include <gtest/gtest.h>

#include "engine/audio/Haptics.h"
#include "tests/audio/AudioFixture.h"

namespace GameplayAudioTests {
namespace {

using Data::Enums::VibrationType;
using Engine::HapticPreset;
using Engine::Haptics;
using Game::Managers::VibrationService;

class VibrationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::ResetCounts();
        VibrationService::SetSettings(&settings);
    }
    // The settings are a member of the fixture and die with it, so the service must let go of the
    // pointer.
    void TearDown() override { VibrationService::SetSettings(nullptr); }

    static std::vector<int> Counts() {
        return {Haptics::PlayedCount(HapticPreset::LightImpact), Haptics::PlayedCount(HapticPreset::MediumImpact),
                Haptics::PlayedCount(HapticPreset::HeavyImpact)};
    }

    FakeSettings settings;
};

TEST_F(VibrationServiceTest, EachStrengthPlaysItsImpactPreset) {
    for (VibrationType type : {VibrationType::Light, VibrationType::Medium, VibrationType::Medium, VibrationType::Heavy,
                               static_cast<VibrationType>(9)})
        VibrationService::Play(type);
    // Five calls but four plays: Medium comes twice, and the value 9 adds to none of the three
    // counts.
    EXPECT_EQ(Counts(), (std::vector<int>{1, 2, 1}));
}

TEST_F(VibrationServiceTest, TheVibrationSwitchSilencesEveryStrength) {
    settings.vibration = false;
    for (VibrationType type : {VibrationType::Light, VibrationType::Medium, VibrationType::Heavy})
        VibrationService::Play(type);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace GameplayAudioTests
