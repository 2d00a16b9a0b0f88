#pragma once

#include <glm/glm.hpp>

#include "core/Timer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"

namespace Helpers {

// Grows its object in along a curve each time it is enabled, and shrinks it away before
// switching it off when asked to. The curve runs over 0..1 and its value is the fraction of
// the full size (the scale it was made with, times the maximum scale)
class ScaleAnimator : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<ScaleAnimator>& f);

    // Shrinks the object away, then deactivates it; while it is still growing in, it
    // finishes that first
    void StartDisable();

    void SetDuration(float seconds) { m_scaleAnimDuration = seconds; }
    void SetMaxScale(float scale) { m_maxScale = scale; }
    void SetCurve(Engine::AnimationCurve curve) { m_scaleAnimationCurve = std::move(curve); }
    void SetLoop(bool loop) { m_loop = loop; }
    void SetUseUnscaledTime(bool unscaled) { m_useUnscaledTime = unscaled; }
    bool IsDisabling() const { return _disabling; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Step(bool advance);

    float m_scaleAnimDuration = 0.5f;
    float m_maxScale = 1.0f;
    Engine::AnimationCurve m_scaleAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool m_loop = false;
    bool m_useUnscaledTime = false;

    glm::vec3 _originalScale{1.0f};
    bool _disabling = false;
    bool _pendingDisable = false;
    Timer _timer;
};

}  // namespace Helpers
