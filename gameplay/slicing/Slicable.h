#pragma once

#include <memory>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "gameplay/ActorInterfaces.h"
#include "gameplay/slicing/Signal.h"

namespace Engine {
class Material;
}  // namespace Engine

namespace Game::Slicing {

// Marks an object the sword can cut, with its own overrides of the cut's push, delay, cut
// face and effect. Debris made by a cut carries one too, so a piece can be cut again once the
// slice delay has passed since its cut; it shrinks away on its own (StartDestroy)
class Slicable : public Engine::Behaviour, public Actors::ISlicable {
public:
    // Raised for every object cut, after its own OnSlicedEvent
    static Signal<Slicable&> OnAnyObjectSliced;
    // Raised when this object is cut
    Signal<> OnSlicedEvent;

    // Marks the object as cut: its shrink sequence stops, OnSlicedEvent then OnAnyObjectSliced
    // are raised. The caller destroys the object
    void Slice();
    // Once per object: after `delay` game seconds it shrinks to nothing in 0.3 s, then DestroyMe
    void StartDestroy(float delay);
    void DestroyMe();

    // Unscaled time of the cut that made this piece; 0 for objects placed in the level
    float TimeLastSlice() const { return m_timeLastSlice; }
    void SetTimeLastSlice(float time) { m_timeLastSlice = time; }
    // Debris made by a cut
    bool IsSlicedPart() const { return m_isSlicedPart; }
    void SetIsSlicedPart(bool slicedPart) { m_isSlicedPart = slicedPart; }
    // StartDestroy ran
    bool IsShrinking() const { return m_destroying; }
    const Engine::TweenHandle& DestroyTween() const { return m_tween; }

    // Force scale of the cut's push when above 0, else the configuration's m_sliceForce
    float SliceForce(float configured) const { return m_sliceForceOverride > 0.0f ? m_sliceForceOverride : configured; }
    // Time between two cuts when above 0, else the configuration's m_sliceDelay
    float SliceDelay(float configured) const { return m_sliceDelayOverride > 0.0f ? m_sliceDelayOverride : configured; }

    static void Describe(Engine::FieldList<Slicable>& f);
    // Forgets the listeners of OnAnyObjectSliced
    static void ResetForTests();

    // Spawned at the contact point of a cut, not parented
    Engine::AssetRef<Engine::Template> m_particle;
    // The cut faces; none means the object's own material
    std::shared_ptr<Engine::Material> m_crossSectionMaterial;
    float m_sliceForceOverride = 0.0f;
    float m_sliceDelayOverride = 0.0f;

    static constexpr float ShrinkDuration = 0.3f;

protected:
    void OnDestroy() override;

private:
    float m_timeLastSlice = 0.0f;
    bool m_isSlicedPart = false;
    bool m_destroying = false;
    Engine::TweenHandle m_tween;
};

}  // namespace Game::Slicing
