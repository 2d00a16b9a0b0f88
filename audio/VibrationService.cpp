#include "audio/VibrationService.h"

#include "core/save/ISettings.h"
#include "engine/audio/Haptics.h"

namespace Game::Managers {
namespace {

const ISettings* g_settings = nullptr;

}  // namespace

void VibrationService::Play(Data::Enums::VibrationType type) {
    if (g_settings && !g_settings->IsVibrationOn()) return;
    using Data::Enums::VibrationType;
    switch (type) {
        case VibrationType::Light: Engine::Haptics::Play(Engine::HapticPreset::LightImpact); break;
        case VibrationType::Medium: Engine::Haptics::Play(Engine::HapticPreset::MediumImpact); break;
        case VibrationType::Heavy: Engine::Haptics::Play(Engine::HapticPreset::HeavyImpact); break;
    }
}

void VibrationService::SetSettings(const ISettings* settings) { g_settings = settings; }

}  // namespace Game::Managers
