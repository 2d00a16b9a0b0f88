/*
 * Turns queued data sets into flyers, one set at a time. Spawn only queues; Update moves the front
 * set into m_currentData when none is running, and on later frames advances its timer and calls
 * SpawnBurst once enough progress has built up. Created flyers are tracked by handle, and the
 * counts look only at handles still set.
 */
#include "ui/components/UIFlyerSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "ui/components/UIMoveToTarget.h"
#include "ui/managers/UIManager.h"

namespace UI::Components {

void UIFlyerSpawner::Spawn(const UIFlyerSpawnerData& data) {
    if (data.IsValid()) m_spawnQueue.push_back(data.Clone());
}

bool UIFlyerSpawner::FlyersActive() const {
    return std::any_of(m_flyers.begin(), m_flyers.end(), [](const auto& flyer) { return bool(flyer); });
}

int UIFlyerSpawner::FlyerCount() const {
    return int(std::count_if(m_flyers.begin(), m_flyers.end(), [](const auto& flyer) { return bool(flyer); }));
}

void UIFlyerSpawner::Update() {
    if (m_currentData) {
        m_timer.UpdateUnscaled();
        float progress = m_timer.Progress();
        m_tc += progress - m_lastProgress;
        float step = 1.0f / float(m_currentData->numSpawnBursts);
        // m_tc holds progress not yet turned into bursts. With 10 bursts the step is 0.1: a frame
        // that adds 0.25 fires one burst and leaves 0.15 for the next.
        if (m_tc >= step) {
            // The curve value is cut to a whole number: 2.9 sends 2 flyers, 0.9 none.
            SpawnBurst(*m_currentData, int(m_currentData->spawnCurve.Evaluate(progress)));
            m_tc -= step;
        }
        if (m_timer.Elapsed()) {
            m_timer.Stop();
            m_currentData.reset();
        }
        m_lastProgress = progress;
    } else if (!m_spawnQueue.empty()) {
        m_currentData = std::move(m_spawnQueue.front());
        m_spawnQueue.pop_front();
        m_timer.Start(m_currentData->duration);
        m_lastProgress = 0.0f;
        m_tc = 0.0f;
    }
    std::erase_if(m_flyers, [](const auto& flyer) { return !flyer; });
}

void UIFlyerSpawner::SpawnBurst(const UIFlyerSpawnerData& data, int count) {
    UI::Managers::UIManager* ui = UI::Managers::UIManager::Instance();
    std::shared_ptr<const Engine::Template> prefab = data.Prefab();
    if (!ui || !prefab || !data.IsValid()) return;
    for (int i = 0; i < count; ++i) {
        Helpers::UIElement* element = ui->AddUIElement(*prefab, Helpers::UILifeTime::Permanent, false, data.uiLayer);
        auto* flyer = dynamic_cast<UIMoveToTarget*>(element);
        if (!flyer) {
            // The template's element is no flyer, so it is taken out again and the burst ends.
            if (element) ui->RemoveUIElement(element);
            return;
        }
        Engine::Transform* transform = flyer->GetTransform();
        if (Engine::Transform* start = data.startTransform.Get()) {
            // Placed before Create, which takes the current position as the start of the flight.
            UIMoveToTarget::PlaceAt(*transform, start->Position());
            transform->SetRotation(start->Rotation());
        } else if (data.startScreenPos) {
            UIMoveToTarget::PlaceAt(*transform, *data.startScreenPos);
        }
        flyer->Create(data.endTransform.Get());
        if (!data.sprite.empty())
            if (auto* image = flyer->GetComponentInChildren<Engine::UiImage>(true)) image->SetSprite(data.sprite);
        m_flyers.emplace_back(flyer);
    }
}

}  // namespace UI::Components
