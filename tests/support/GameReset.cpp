#include "tests/support/GameReset.h"

#include "audio/VibrationService.h"
#include "common/platform/Identity.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/loop/TargetFrameRate.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/MainThread.h"
#include "engine/tween/Tweens.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelPrefabNameBuilder.h"
#include "flow/managers/GameManager.h"
#include "flow/managers/Services.h"
#include "flow/services/InitializeGameServices.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/pickups/Collectable.h"
#include "gameplay/pickups/DroppedObject.h"
#include "gameplay/slicing/Slicable.h"
#include "services/AppMetricaActivator.h"
#include "services/FacebookManager.h"
#include "services/ads/GameInterstitial.h"
#include "services/consent/UserConsentManager.h"
#include "tests/support/EngineReset.h"
#include "ui/components/UISafeArea.h"
#include "ui/managers/UIManager.h"

namespace TestSupport {

void ResetGameState() {
    Helpers::GameInterstitial::ResetForTests();
    // Work already posted (a finished load resuming a routine) runs while what it resumes into
    // still exists; dropped, its coroutine would never be freed
    Engine::MainThread::Drain();
    ResetEngineState();
    Engine::Tweens::Reset();
    Engine::Physics::Reset();
    Engine::Layers::Reset();
    Engine::Input::ResetForTests();
    Engine::Meshes::ResetRegistry();
    Engine::RenderSettings::Reset();
    Engine::AnimationBindings::ResetForTests();
    Engine::Audio::ResetForTests();
    Engine::Haptics::ResetCounts();
    Engine::Preferences::ResetForTests();
    Engine::Application::ResetForTests();
    Engine::TargetFrameRate::Set(0);
    Engine::Random::InitState(1);

    Game::Managers::Services::ResetForTests();
    Helpers::UISafeArea::SetBannerHeight(0.0f);
    Game::Managers::GameManager::ResetForTests();
    Helpers::InitializeGameServices::ResetForTests();
    Orvek::Common::Identity::ResetForTests();
    Game::Managers::VibrationService::SetSettings(nullptr);
    Game::Levels::LevelManager::ResetForTests();
    Game::Levels::LevelPrefabNameBuilder::ResetProbes();
    Game::Enemies::Enemy::ResetForTests();
    Game::Pickups::Collectable::ResetForTests();
    Game::Pickups::DroppedObject::ResetForTests();
    Game::Slicing::Slicable::ResetForTests();
    UI::Managers::UIManager::ResetForTests();
    Helpers::FacebookManager::ResetForTests();
    Helpers::AppMetricaActivator::ResetForTests();
    UCM::UserConsentManager::ResetForTests();
}

}  // namespace TestSupport
