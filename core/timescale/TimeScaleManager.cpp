#include "core/timescale/TimeScaleManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Handle.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Helpers {
namespace {

Engine::Handle<TimeScaleManager> g_instance;

// Time refuses shorter physics steps; a nearly frozen scene gets the shortest it allows
constexpr float kShortestFixedStep = 0.0001f;

}  // namespace

TimeScaleManager* TimeScaleManager::Instance() { return g_instance.Get(); }

void TimeScaleManager::SetSlowMotionConfig(std::shared_ptr<const Data::Configs::SlowMotionConfig> config) {
    _config = std::move(config);
}

bool TimeScaleManager::IsSlowMotionEnabled() const {
    TimerState state = _slowMotionTimer.State();
    return state == TimerState::Running || state == TimerState::Paused;
}

void TimeScaleManager::StartDefaultSlowMotion(bool shouldUseTimer, float timerDuration) {
    if (!_config) {
        Engine::Log::Warning("TIMESCALE", "No slow-motion configuration: the default episode is skipped");
        return;
    }
    StartSlowMotion(_config->DefaultSlowMotion(), shouldUseTimer, timerDuration);
}

void TimeScaleManager::StartSlowMotion(const Engine::AnimationCurve& curve, bool shouldUseTimer, float timerDuration) {
    float configured = _config ? _config->Duration() : 0.0f;
    float duration = !shouldUseTimer || timerDuration <= 0.0f ? configured : timerDuration;
    _slowMotionTimer.Start(std::max(duration, 0.0f));
    // Combos restart the episode every frame: assigning into the held curve reuses its keys
    _currentCurve = curve;
    if (!shouldUseTimer) _slowMotionTimer.Pause();
}

void TimeScaleManager::StopSlowMotion() { _slowMotionTimer.Unpause(); }

void TimeScaleManager::PauseGame() {
    if (_isGamePaused) return;
    Engine::Time::SetTimeScale(0.0f);
    _isGamePaused = true;
}

void TimeScaleManager::UnpauseGame() {
    if (!_isGamePaused) return;
    Engine::Time::SetTimeScale(1.0f);
    _isGamePaused = false;
}

void TimeScaleManager::SetTimeScale(float scale) { Engine::Time::SetTimeScale(std::max(scale, 0.0f)); }

void TimeScaleManager::Awake() {
    if (Instance()) {
        _isDuplicate = true;
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    g_instance = this;
    _fixedDeltaTimeDefault = Engine::Time::FixedDeltaTime();
    if (!_config && slowMotionConfig.IsSet()) _config = Engine::Assets::LoadConfig(slowMotionConfig);
}

void TimeScaleManager::Update() {
    if (_isDuplicate) return;
    if (_isGamePaused || !Engine::Application::IsFocused()) {
        Engine::Time::SetTimeScale(0.0f);
        _slowMotionTimer.Stop();
    } else {
        Engine::Time::SetTimeScale(1.0f);
        ApplyCurrentCurve();
        _slowMotionTimer.UpdateUnscaled();
    }
    FollowWithPhysicsStep();
}

void TimeScaleManager::ApplyCurrentCurve() {
    if (!_currentCurve) return;
    switch (_slowMotionTimer.State()) {
        case TimerState::Disabled: Engine::Time::SetTimeScale(1.0f); break;
        case TimerState::Running: Engine::Time::SetTimeScale(NextSlowMotionValue()); break;
        case TimerState::Elapsed:
            Engine::Time::SetTimeScale(1.0f);
            _slowMotionTimer.Stop();
            _currentCurve.reset();
            break;
        case TimerState::Paused: Engine::Time::SetTimeScale(LowestKeyValue()); break;
    }
}

// Early in an episode the curve may slow time but not speed it up
float TimeScaleManager::NextSlowMotionValue() const {
    float progress = _slowMotionTimer.Progress();
    float value = _currentCurve->Evaluate(progress);
    float threshold = _config ? _config->SmallerTimeScaleThreshold() : 0.0f;
    if (progress < threshold) value = std::min(Engine::Time::TimeScale(), value);
    // A curve that overshoots below zero reads as frozen
    return std::max(value, 0.0f);
}

float TimeScaleManager::LowestKeyValue() const {
    float lowest = 1.0f;
    for (const Engine::Keyframe& key : _currentCurve->keys) lowest = std::min(lowest, key.value);
    return std::max(lowest, 0.0f);
}

void TimeScaleManager::FollowWithPhysicsStep() {
    float scale = Engine::Time::TimeScale();
    float step = scale > 0.0f ? std::max(scale * _fixedDeltaTimeDefault, kShortestFixedStep) : _fixedDeltaTimeDefault;
    Engine::Time::SetFixedDeltaTime(step);
}

}  // namespace Helpers
