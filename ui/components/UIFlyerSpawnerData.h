#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace UI::Components {

// How one gain is shown in flight: which flyer, on which window layer, from where to where,
// and how many flyers leave in each of `numSpawnBursts` bursts spread over `duration` seconds
struct UIFlyerSpawnerData {
    // A template whose root carries a UIMoveToTarget
    Engine::AssetRef<Engine::Template> flyerPrefab;
    int uiLayer = 1;
    // A picture for every flyer's image ("ui/UiAtlas#Coin"); empty keeps the template's
    std::string sprite;
    Engine::Handle<Engine::Transform> startTransform;
    // Screen pixels, origin bottom left; used without a start transform
    std::optional<glm::vec3> startScreenPos;
    // Set by the counter on screen
    Engine::Handle<Engine::Transform> endTransform;
    // Flyers per burst over the normalised time of the spawn
    Engine::AnimationCurve spawnCurve;
    float duration = 0.5f;
    int numSpawnBursts = 10;

    // A template, a target, a positive duration and burst count
    bool IsValid() const;
    // The flyer template, loaded once; null when it is not set or cannot be loaded
    std::shared_ptr<const Engine::Template> Prefab() const;
    // The flight time the flyer template gives its UIMoveToTarget, 1 s when it says nothing
    float FlyerDuration() const;
    UIFlyerSpawnerData Clone() const { return *this; }

    static void Describe(Engine::FieldList<UIFlyerSpawnerData>& f);

private:
    static float ReadFlyerDuration(const Engine::Template& prefab);

    // Shared between clones: they name the same template
    mutable std::shared_ptr<const Engine::Template> m_prefab;
    mutable std::string m_prefabAddress;
    mutable float m_flyerDuration = 1.0f;
};

}  // namespace UI::Components
