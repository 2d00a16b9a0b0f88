#pragma once

#include <memory>
#include <optional>

#include "core/Timer.h"
#include "core/config/SlowMotionConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"

namespace Helpers {

// The one place that sets the global time scale, once a frame: frozen while the game is
// paused or the application is out of focus, otherwise following the current slow-motion
// episode, a curve from the episode's progress (0..1) to a time scale played over real time.
// The physics step shrinks with the time scale so physics stays smooth in slow motion.
class TimeScaleManager : public Engine::Behaviour {
public:
    // The live manager; nullptr when there is none
    static TimeScaleManager* Instance();

    // Read at creation when no record was handed over with SetSlowMotionConfig
    Engine::AssetRef<Data::Configs::SlowMotionConfig> slowMotionConfig;
    void SetSlowMotionConfig(std::shared_ptr<const Data::Configs::SlowMotionConfig> config);

    // The episode's timer runs or holds
    bool IsSlowMotionEnabled() const;
    bool IsGamePaused() const { return _isGamePaused; }

    void StartDefaultSlowMotion(bool shouldUseTimer, float timerDuration);
    // Without a timer, or with a duration that is not positive, the episode lasts the
    // configured duration. Without a timer it holds at the curve's lowest key until
    // StopSlowMotion. A start during an episode restarts from progress 0 on the new curve
    void StartSlowMotion(const Engine::AnimationCurve& curve, bool shouldUseTimer, float timerDuration);
    // Lets a held episode play out from the start; a timed one is not affected
    void StopSlowMotion();
    void PauseGame();
    void UnpauseGame();
    // Until the next frame's update overwrites it
    void SetTimeScale(float scale);

    static void Describe(Engine::FieldList<TimeScaleManager>& f) {
        f.Field("slowMotionConfig", &TimeScaleManager::slowMotionConfig);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyCurrentCurve();
    float NextSlowMotionValue() const;
    float LowestKeyValue() const;
    void FollowWithPhysicsStep();

    std::shared_ptr<const Data::Configs::SlowMotionConfig> _config;
    bool _isDuplicate = false;
    float _fixedDeltaTimeDefault = 0.02f;
    bool _isGamePaused = false;
    std::optional<Engine::AnimationCurve> _currentCurve;
    Timer _slowMotionTimer;
};

}  // namespace Helpers
