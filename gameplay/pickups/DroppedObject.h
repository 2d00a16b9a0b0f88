#pragma once

#include <glm/glm.hpp>

#include "core/Timer.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "gameplay/slicing/Signal.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace Game::Pickups {

// A coin bursting out of a dying enemy on a bonus level or out of a container: it scatters
// under physics, waits, then flies to the player's projectile target point and is credited
class DroppedObject : public Engine::Behaviour {
public:
    // Raised for every coin credited
    static Slicing::Signal<> OnDropCollected;
    // Forgets the listeners
    static void ResetForTests();

    // Places `numObjects` coins from the configuration's drop templates around `position`, under
    // the level, the i-th leaving for the player m_droppedObjectMoveDelay x i seconds after the first
    static void Spawn(int numObjects, const glm::vec3& position);
    // How many coins a burst drops: m_droppedObjectsMin inclusive to m_droppedObjectsMax exclusive
    static int RandomDropCount();

    // Throws the coin and starts its wait, `moveDelay` unscaled seconds longer than m_timeToCollect
    void Create(float moveDelay);

    int CoinAmount() const { return m_coinAmount; }
    // Waiting, flying or credited: the wait has elapsed
    bool IsCollecting() const { return m_timerCollect.Elapsed(); }
    bool IsCredited() const { return m_credited; }

    static void Describe(Engine::FieldList<DroppedObject>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    void Credit();

    float m_forceScale = 5.0f;
    float m_forwardForceScale = 5.0f;
    float m_torqueScale = 5.0f;
    float m_timeToCollect = 1.0f;
    // World units per frame
    float m_collectSpeed = 10.0f;
    float m_epsilon = 0.1f;
    int m_coinAmount = 5;
    float m_minYForceDir = 0.2f;
    Engine::Handle<Engine::Rigidbody> m_rigidbody;
    Helpers::Timer m_timerCollect;
    bool m_credited = false;
};

}  // namespace Game::Pickups
