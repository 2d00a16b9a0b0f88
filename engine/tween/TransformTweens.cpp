#include "engine/tween/TransformTweens.h"

#include "engine/core/Transform.h"
#include "engine/platform/Assert.h"
#include "engine/tween/Tweens.h"

namespace Engine {
namespace {

template <class T>
using Getter = T (*)(const Transform&);
template <class T>
using Setter = void (*)(Transform&, const T&);

template <class T>
Tween On(Transform* transform, Getter<T> get, Setter<T> set, const T& to, float duration) {
    SW_ASSERT(transform, "a transform tween needs a transform");
    if (!transform) return {};
    using Access = Detail::HandleAccess<Transform, T>;
    return Tweens::Add(std::make_unique<Detail::ValueTween<T, Access>>(Access{transform, get, set}, to), duration)
        .SetTarget(transform);
}

Tween Punch(Transform* transform, Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& punch, float duration,
            int vibrato, float elasticity) {
    SW_ASSERT(transform, "a transform tween needs a transform");
    if (!transform) return {};
    using Access = Detail::HandleAccess<Transform, glm::vec3>;
    auto path = Detail::PunchPath::Make(punch, duration, vibrato, elasticity);
    return Tweens::Add(std::make_unique<Detail::PunchTween<Access>>(Access{transform, get, set}, std::move(path)),
                       duration)
        .SetTarget(transform);
}

glm::vec3 Position(const Transform& t) { return t.Position(); }
void SetPosition(Transform& t, const glm::vec3& v) { t.SetPosition(v); }
glm::vec3 LocalPosition(const Transform& t) { return t.LocalPosition(); }
void SetLocalPosition(Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }
glm::vec3 LocalScale(const Transform& t) { return t.LocalScale(); }
void SetLocalScale(Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }
glm::quat Rotation(const Transform& t) { return t.Rotation(); }
void SetRotation(Transform& t, const glm::quat& q) { t.SetRotation(q); }
glm::quat LocalRotation(const Transform& t) { return t.LocalRotation(); }
void SetLocalRotation(Transform& t, const glm::quat& q) { t.SetLocalRotation(q); }
glm::vec3 EulerAngles(const Transform& t) { return t.EulerAngles(); }
void SetEulerAngles(Transform& t, const glm::vec3& v) { t.SetEulerAngles(v); }
glm::vec3 LocalEulerAngles(const Transform& t) { return t.LocalEulerAngles(); }
void SetLocalEulerAngles(Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); }

template <int Axis>
float LocalAxis(const Transform& t) {
    return t.LocalPosition()[Axis];
}
template <int Axis>
void SetLocalAxis(Transform& t, const float& value) {
    glm::vec3 p = t.LocalPosition();
    p[Axis] = value;
    t.SetLocalPosition(p);
}

}  // namespace

Tween DOMove(Transform* transform, const glm::vec3& to, float duration) {
    return On<glm::vec3>(transform, Position, SetPosition, to, duration);
}
Tween DOLocalMove(Transform* transform, const glm::vec3& to, float duration) {
    return On<glm::vec3>(transform, LocalPosition, SetLocalPosition, to, duration);
}
Tween DOLocalMoveX(Transform* transform, float to, float duration) {
    return On<float>(transform, LocalAxis<0>, SetLocalAxis<0>, to, duration);
}
Tween DOLocalMoveY(Transform* transform, float to, float duration) {
    return On<float>(transform, LocalAxis<1>, SetLocalAxis<1>, to, duration);
}
Tween DOLocalMoveZ(Transform* transform, float to, float duration) {
    return On<float>(transform, LocalAxis<2>, SetLocalAxis<2>, to, duration);
}
Tween DOScale(Transform* transform, const glm::vec3& to, float duration) {
    return On<glm::vec3>(transform, LocalScale, SetLocalScale, to, duration);
}
Tween DOScale(Transform* transform, float to, float duration) { return DOScale(transform, glm::vec3(to), duration); }

Tween DORotate(Transform* transform, const glm::vec3& to, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return On<glm::vec3>(transform, EulerAngles, SetEulerAngles, to, duration);
    return On<glm::quat>(transform, Rotation, SetRotation, Math::Euler(to), duration);
}
Tween DOLocalRotate(Transform* transform, const glm::vec3& to, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return On<glm::vec3>(transform, LocalEulerAngles, SetLocalEulerAngles, to, duration);
    return On<glm::quat>(transform, LocalRotation, SetLocalRotation, Math::Euler(to), duration);
}
Tween DORotateQuaternion(Transform* transform, const glm::quat& to, float duration) {
    return On<glm::quat>(transform, Rotation, SetRotation, to, duration);
}
Tween DOLocalRotateQuaternion(Transform* transform, const glm::quat& to, float duration) {
    return On<glm::quat>(transform, LocalRotation, SetLocalRotation, to, duration);
}

Tween DOPunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, LocalScale, SetLocalScale, punch, duration, vibrato, elasticity);
}
Tween DOPunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, LocalPosition, SetLocalPosition, punch, duration, vibrato, elasticity);
}
Tween DOPunchRotation(Transform* transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, LocalEulerAngles, SetLocalEulerAngles, punch, duration, vibrato, elasticity);
}

}  // namespace Engine
