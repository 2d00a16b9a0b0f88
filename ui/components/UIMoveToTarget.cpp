/*
 * Moves one flyer from a start point to a target along curves. The spawner sets the position with
 * PlaceAt, then Create records it with a random offset and sets the timer to 0; until then the
 * negative timer keeps UpdateFlight idle. Each update tests for arrival first, then computes the
 * position from the start point and the target's present position, not from the previous frame, so
 * errors do not add up.
 */
#include "ui/components/UIMoveToTarget.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/managers/UIManager.h"

namespace UI::Components {
namespace {

// A distance of 0.01, squared so that no root is needed.
constexpr float kReachedDistanceSquared = 0.0001f;

// Offsets are authored in canvas units; the flyer moves in world space (screen pixels)
float CanvasUnit(const Engine::Transform& transform) {
    const Engine::Transform* parent = transform.Parent();
    return parent ? parent->LossyScale().x : 1.0f;
}

}  // namespace

void UIMoveToTarget::Describe(Engine::FieldList<UIMoveToTarget>& f) {
    f.Inherit<Helpers::UIElement>();
    f.Field("m_duration", &UIMoveToTarget::m_duration);
    f.Field("m_curveHorizontalScale", &UIMoveToTarget::m_curveHorizontalScale);
    f.Field("m_curveHorizontal", &UIMoveToTarget::m_curveHorizontal);
    f.Field("m_curveInterpolate", &UIMoveToTarget::m_curveInterpolate);
    f.Field("m_curveImageScale", &UIMoveToTarget::m_curveImageScale);
    f.Field("m_imgScaleMultiplier", &UIMoveToTarget::m_imgScaleMultiplier);
    f.Field("m_randomSign", &UIMoveToTarget::m_randomSign);
    f.Field("m_destroyIfReachedTarget", &UIMoveToTarget::m_destroyIfReachedTarget);
    f.Field("m_spawnDeviation", &UIMoveToTarget::m_spawnDeviation);
}

void UIMoveToTarget::PlaceAt(Engine::Transform& transform, const glm::vec3& worldPosition) {
    auto* rect = transform.GetGameObject()->GetComponent<Engine::RectTransform>();
    if (!rect) {
        transform.SetPosition(worldPosition);
        return;
    }
    rect->UpdateLayout();
    Engine::Transform* parent = transform.Parent();
    glm::vec3 local = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    glm::vec3 now = transform.LocalPosition();
    // Shifts the anchored position by the difference in parent space, so the anchors need not be
    // known: going from local x 40 to 100 adds 60.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(local.x - now.x, local.y - now.y));
    rect->UpdateLayout();
}

void UIMoveToTarget::Create(Engine::Transform* target) {
    m_target = target;
    Engine::Transform* self = GetTransform();
    glm::vec3 offset{Engine::Random::Range(-m_spawnDeviation.x, m_spawnDeviation.x),
                     Engine::Random::Range(-m_spawnDeviation.y, m_spawnDeviation.y), 0.0f};
    // Under a parent scaled by 2, a deviation of 10 moves the start by up to 20 pixels.
    offset *= CanvasUnit(*self);
    m_startPosition = self->Position() + offset;
    PlaceAt(*self, m_startPosition);
    self->SetLocalScale(glm::vec3(m_curveImageScale.Evaluate(0.0f) * m_imgScaleMultiplier));
    m_timer = 0.0f;
    m_sign = m_randomSign && Engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
}

bool UIMoveToTarget::HasReachedTarget() const {
    Engine::Transform* target = m_target.Get();
    if (!target) return true;
    glm::vec3 delta = target->Position() - GetTransform()->Position();
    return glm::dot(delta, delta) < kReachedDistanceSquared;
}

void UIMoveToTarget::Update() { UpdateFlight(); }

void UIMoveToTarget::UpdateFlight() {
    if (!Started() || Removed) return;
    // Tested before moving, so a flyer that lands in this update is removed in the next one at the
    // earliest.
    if (m_destroyIfReachedTarget && HasReachedTarget()) {
        if (auto* ui = UI::Managers::UIManager::Instance()) ui->RemoveUIElement(this);
        else Engine::Object::Destroy(GetGameObject());
        return;
    }
    Engine::Transform* target = m_target.Get();
    // Without a target this is reached only when m_destroyIfReachedTarget is off; the flyer then
    // stays where it is.
    if (!target) return;
    m_timer += Engine::Time::UnscaledDeltaTime();
    // A duration of zero or less jumps to the end of the curves at once.
    float t = m_duration > 0.0f ? std::clamp(m_timer / m_duration, 0.0f, 1.0f) : 1.0f;
    float b = std::clamp(m_curveInterpolate.Evaluate(t), 0.0f, 1.0f);
    glm::vec3 position = m_startPosition + b * (target->Position() - m_startPosition);
    // Added on top of the interpolation: the flight ends on the target when, at t = 1,
    // m_curveInterpolate gives 1 and this term is back at 0.
    position.x += m_curveHorizontal.Evaluate(t) * m_curveHorizontalScale * m_sign * CanvasUnit(*GetTransform());
    PlaceAt(*GetTransform(), position);
    GetTransform()->SetLocalScale(glm::vec3(m_curveImageScale.Evaluate(t) * m_imgScaleMultiplier));
}

}  // namespace UI::Components
