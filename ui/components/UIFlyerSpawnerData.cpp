/*
 * Checks a flyer data set and loads its template on demand. Prefab() keeps the template and its
 * flight time together with the address they were loaded for; IsValid() and FlyerDuration() go
 * through it, so either may trigger the load.
 */
#include "ui/components/UIFlyerSpawnerData.h"

#include "engine/assets/Assets.h"
#include "engine/core/Transform.h"

namespace UI::Components {
namespace {

constexpr float kDefaultFlightSeconds = 1.0f;

}  // namespace

void UIFlyerSpawnerData::Describe(Engine::FieldList<UIFlyerSpawnerData>& f) {
    f.Field("flyerPrefab", &UIFlyerSpawnerData::flyerPrefab);
    f.Field("uiLayer", &UIFlyerSpawnerData::uiLayer);
    f.Field("sprite", &UIFlyerSpawnerData::sprite);
    f.Field("startTransform", &UIFlyerSpawnerData::startTransform);
    f.Field("endTransform", &UIFlyerSpawnerData::endTransform);
    f.Field("spawnCurve", &UIFlyerSpawnerData::spawnCurve);
    f.Field("duration", &UIFlyerSpawnerData::duration);
    f.Field("numSpawnBursts", &UIFlyerSpawnerData::numSpawnBursts);
}

bool UIFlyerSpawnerData::IsValid() const {
    // The cheap checks come first, so an incomplete set does not load its template here.
    return flyerPrefab.IsSet() && endTransform && duration > 0.0f && numSpawnBursts > 0 && Prefab();
}

std::shared_ptr<const Engine::Template> UIFlyerSpawnerData::Prefab() const {
    // A failed load is remembered too: the null stays until the address changes.
    if (m_prefabAddress != flyerPrefab.address) {
        m_prefabAddress = flyerPrefab.address;
        m_prefab = flyerPrefab.IsSet() ? Engine::Assets::LoadTemplate(flyerPrefab) : nullptr;
        m_flyerDuration = m_prefab ? ReadFlyerDuration(*m_prefab) : kDefaultFlightSeconds;
    }
    return m_prefab;
}

float UIFlyerSpawnerData::FlyerDuration() const {
    // Called for its side effect of bringing m_flyerDuration up to date with flyerPrefab.
    Prefab();
    return m_flyerDuration;
}

float UIFlyerSpawnerData::ReadFlyerDuration(const Engine::Template& prefab) {
    const Engine::Json& root = prefab.Root();
    auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return kDefaultFlightSeconds;
    // The first UIMoveToTarget with a numeric m_duration wins; entries without one are passed
    // over.
    for (const Engine::Json& component : *components) {
        auto type = component.find("type");
        auto fields = component.find("fields");
        if (type == component.end() || *type != "UIMoveToTarget" || fields == component.end()) continue;
        auto duration = fields->find("m_duration");
        if (duration != fields->end() && duration->is_number()) return duration->get<float>();
    }
    return kDefaultFlightSeconds;
}

}  // namespace UI::Components
