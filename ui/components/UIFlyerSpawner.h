#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "core/Timer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "ui/components/UIFlyerSpawnerData.h"

namespace UI::Components {

class UIMoveToTarget;

// Sends flyers, one queued data set after the other: each set's flyers leave in bursts spread
// over its duration, as many per burst as its spawn curve says, at most one burst a frame.
// Flyers are elements of the window manager on the set's layer
class UIFlyerSpawner : public Engine::Behaviour {
public:
    // Queues a copy of `data` when it is valid
    void Spawn(const UIFlyerSpawnerData& data);
    bool FlyersActive() const;
    // Flyers still in flight
    int FlyerCount() const;
    bool Busy() const { return m_currentData.has_value() || !m_spawnQueue.empty(); }

    static void Describe(Engine::FieldList<UIFlyerSpawner>&) {}

protected:
    void Update() override;

private:
    void SpawnBurst(const UIFlyerSpawnerData& data, int count);

    std::vector<Engine::Handle<UIMoveToTarget>> m_flyers;
    std::deque<UIFlyerSpawnerData> m_spawnQueue;
    std::optional<UIFlyerSpawnerData> m_currentData;
    Helpers::Timer m_timer;
    float m_lastProgress = 0.0f;
    float m_tc = 0.0f;
};

}  // namespace UI::Components
