#include "core/effects/ScaleAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Helpers {

void ScaleAnimator::Describe(Engine::FieldList<ScaleAnimator>& f) {
    f.Field("m_scaleAnimDuration", &ScaleAnimator::m_scaleAnimDuration);
    f.Field("m_maxScale", &ScaleAnimator::m_maxScale);
    f.Field("m_scaleAnimationCurve", &ScaleAnimator::m_scaleAnimationCurve);
    f.Field("m_loop", &ScaleAnimator::m_loop);
    f.Field("m_useUnscaledTime", &ScaleAnimator::m_useUnscaledTime);
}

void ScaleAnimator::Awake() { _originalScale = GetTransform()->LocalScale(); }

void ScaleAnimator::OnEnable() {
    _timer.Start(m_scaleAnimDuration);
    _disabling = false;
    _pendingDisable = false;
    // The object shows at its starting size on the frame it appears, not at its old one
    Step(false);
}

void ScaleAnimator::Update() { Step(true); }

void ScaleAnimator::StartDisable() {
    if (_timer.State() == TimerState::Running) {
        _pendingDisable = true;
        return;
    }
    _disabling = true;
    _pendingDisable = false;
    _timer.Start(m_scaleAnimDuration);
}

void ScaleAnimator::Step(bool advance) {
    if (advance) {
        if (m_useUnscaledTime) _timer.UpdateUnscaled();
        else _timer.Update();
    }
    TimerState state = _timer.State();
    if (state == TimerState::Running || state == TimerState::Elapsed) {
        float s = std::clamp(m_scaleAnimationCurve.Evaluate(_timer.Progress()), 0.0f, 1.0f);
        if (_disabling) s = 1.0f - s;
        GetTransform()->SetLocalScale(_originalScale * s * m_maxScale);
    }
    if (state == TimerState::Elapsed) {
        if (m_loop) {
            _timer.Start(m_scaleAnimDuration);
        } else {
            _timer.Stop();
            if (_disabling) {
                GetGameObject()->SetActive(false);
                return;
            }
        }
    }
    if (_timer.State() == TimerState::Disabled && _pendingDisable) {
        _pendingDisable = false;
        _disabling = true;
        _timer.Start(m_scaleAnimDuration);
    }
}

}  // namespace Helpers
