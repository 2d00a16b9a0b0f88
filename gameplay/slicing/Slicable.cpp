#include "gameplay/slicing/Slicable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/tween/TransformTweens.h"

namespace Game::Slicing {

Signal<Slicable&> Slicable::OnAnyObjectSliced;

void Slicable::Describe(Engine::FieldList<Slicable>& f) {
    f.Field("m_particle", &Slicable::m_particle);
    f.Field("m_crossSectionMaterial", &Slicable::m_crossSectionMaterial);
    f.Field("m_sliceForceOverride", &Slicable::m_sliceForceOverride);
    f.Field("m_sliceDelayOverride", &Slicable::m_sliceDelayOverride);
}

void Slicable::ResetForTests() { OnAnyObjectSliced.Clear(); }

void Slicable::Slice() {
    if (m_tween) m_tween.Kill();
    OnSlicedEvent.Invoke();
    OnAnyObjectSliced.Invoke(*this);
}

void Slicable::StartDestroy(float delay) {
    if (m_destroying) return;
    m_destroying = true;
    Engine::GameObject* object = GetGameObject();
    m_tween = Engine::Sequence::Create()
                  .AppendInterval(std::max(delay, 0.0f))
                  .Append(Engine::DOScale(GetTransform(), glm::vec3(0.0f), ShrinkDuration))
                  .AppendCallback([this] { DestroyMe(); })
                  .SetLink(object);
    m_tween.Play();
}

void Slicable::DestroyMe() { Engine::Object::Destroy(GetGameObject()); }

void Slicable::OnDestroy() {
    if (m_tween) m_tween.Kill();
}

}  // namespace Game::Slicing
