#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "core/config/EnumNames.h"
#include "core/data/CurrencyType.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/physics/IContactListener.h"
#include "gameplay/slicing/Signal.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Slicing {
class Slicable;
}  // namespace Game::Slicing

namespace Game::Pickups {

// A pickup placed in the level: a coin, a key, or a container that bursts into coins. It is
// collected once, by any solid shape entering its trigger volume (the physics layers decide
// which can) or by a cut of its Slicable; then it plays its effects and goes after m_destroyDelay
class Collectable : public Engine::Behaviour, public Engine::IContactListener {
public:
    // Raised for every key picked up
    static Slicing::Signal<> OnKeyCollected;
    // Raised for every coin credited, with the world position it was picked up at (dropped
    // coins included), so the coin counter can show it flying in from there
    static Slicing::Signal<glm::vec3> OnCoinCollected;
    // Forgets the listeners
    static void ResetForTests();

    // Credits the pickup (or bursts it into coins) and plays its effects; later calls do nothing
    void Collect();
    // Destroys the pickup's object
    void DestroySelf();

    bool IsCollected() const { return m_destroyed; }
    Data::Enums::CurrencyType CurrencyType() const { return m_currencyType; }
    int Amount() const { return m_amount; }
    bool DropsObjects() const { return m_dropObjects; }

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Describe(Engine::FieldList<Collectable>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CreditOrDrop();
    void PlayCollectEffects();

    Engine::Handle<Engine::GameObject> m_particleOnColelct;
    std::string m_soundID;
    bool m_slowMotionOnCollect = false;
    Data::Enums::CurrencyType m_currencyType = Data::Enums::CurrencyType::Coin;
    int m_amount = 1;
    bool m_dropObjects = false;
    Engine::Handle<Engine::Transform> m_droppedObjSpawnTrans;
    // Game seconds from collection to DestroySelf: the length of the collection animation, as
    // our animator has no clip events to call it. Negative: never by itself
    float m_destroyDelay = 1.0f;
    bool m_destroyed = false;
    Engine::Handle<Slicing::Slicable> m_slicable;
    int m_slicedSubscription = 0;
};

}  // namespace Game::Pickups
