// What the blade's touch does, by what it touches: the contact rule of the collision handler
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/slicer/SlicerMesh.h"
#include "engine/slicer/SlicerMeshAdapter.h"
#include "gameplay/pickups/HealthComponent.h"
#include "gameplay/projectiles/Projectile.h"
#include "gameplay/projectiles/Protector.h"
#include "tests/gameplay/slicing/SlicingFixture.h"

namespace SlicingTests {
namespace {

using Game::Pickups::HealthComponent;
using Game::Projectiles::Projectile;
using Game::Projectiles::ProjectileType;
using Game::Projectiles::Protector;

int Layer(const char* name) { return Engine::Layers::NameToLayer(name); }

// Health starts at its default maximum of 3; hits bring it to the case's value
HealthComponent* AddHealth(Engine::GameObject* object, int points) {
    auto* health = object->AddComponent<HealthComponent>();
    if (health->Health() > points) health->TakeDamage(health->Health() - points);
    return health;
}

class SwordContactRuleTest : public SlicingTest {
protected:
    void SetKillInstant(bool killInstant) { gameConfig.m_weaponDataArray[0].killInstant = killInstant; }

    void Touch(Engine::GameObject* other) {
        handler->HandleContact(other, other->GetTransform()->Position(), glm::vec3(0.0f, 0.0f, -1.0f));
    }

    int ProtectorSounds() const {
        int count = 0;
        for (const std::string& id : sounds) count += id == "hit_protector" ? 1 : 0;
        return count;
    }

    // An enemy projectile flying at the player, thrown by `thrower`, with a Slicable like
    // every projectile template
    Projectile* MakeProjectile(ProjectileType type, Engine::GameObject* thrower) {
        Engine::GameObject* knife =
            MakeProp("Knife", glm::vec3(0.0f, 1.2f, 2.5f), Engine::Meshes::Box({0.1f, 0.1f, 0.4f}));
        knife->AddComponent<Slicable>();
        knife->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        auto* projectile = knife->AddComponent<Projectile>();
        projectile->m_type = type;
        projectile->Create(Game::Projectiles::ProjectileParam{glm::vec3(0.0f, 0.0f, -1.0f), false, thrower}, false);
        return projectile;
    }
};

// Objects on ordinary, enemy and shield layers
struct ObjectCase {
    const char* name;
    const char* layer;
    bool slicable;
    int health;  // 0: no HealthComponent
    bool protectorOnSelf;
    bool protectorOnChild;
    bool killInstant;
    bool cut;
    int healthAfter;
    bool protectorReacts;
};

TEST_F(SwordContactRuleTest, ObjectsAreCutHitBlockedOrLeftAloneByWhatTheyCarry) {
    const ObjectCase cases[] = {
        {"plain prop", "Default", true, 0, false, false, false, true, 0, false},
        {"no Slicable", "Default", false, 0, false, false, false, false, 0, false},
        {"no Slicable, with health", "Default", false, 3, false, false, false, false, 3, false},
        {"3 points", "Default", true, 3, false, false, false, false, 2, false},
        {"2 points", "Default", true, 2, false, false, false, false, 1, false},
        {"last point", "Default", true, 1, false, false, false, true, 1, false},
        {"3 points, kill-instant weapon", "Default", true, 3, false, false, true, true, 3, false},
        {"enemy", "Enemy", true, 0, false, false, false, true, 0, false},
        {"enemy with a shield below it", "Enemy", true, 2, false, true, true, false, 2, false},
        {"enemy carrying its own shield", "Enemy", true, 0, true, false, false, false, 0, false},
        {"shield that can be cut", "Protector", true, 0, true, false, false, true, 0, true},
        {"shield that cannot be cut", "Protector", false, 0, true, false, false, false, 0, true},
        {"shield with points", "Protector", true, 3, true, false, false, false, 2, true},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetKillInstant(c.killInstant);
        sounds.clear();
        sliceAttempts.clear();
        Engine::GameObject* object = MakeProp(c.name);
        object->SetLayer(Layer(c.layer));
        if (c.slicable) object->AddComponent<Slicable>();
        HealthComponent* health = c.health > 0 ? AddHealth(object, c.health) : nullptr;
        if (c.protectorOnSelf) object->AddComponent<Protector>();
        if (c.protectorOnChild) Engine::GameObject::Create("Shield", object->GetTransform())->AddComponent<Protector>();

        Touch(object);

        EXPECT_EQ(object->IsDestroying(), c.cut);
        EXPECT_EQ(sliceAttempts.size(), c.cut ? 1u : 0u);
        EXPECT_EQ(CutSounds(), c.cut ? 1 : 0);
        if (health) {
            EXPECT_EQ(health->Health(), c.healthAfter);
        }
        EXPECT_EQ(ProtectorSounds(), c.protectorReacts ? 1 : 0);
        Wait(0.15f);  // past the cut sound's throttle
    }
}

// A shield an enemy holds is a collider of the enemy's body, so the touch names the enemy as
// the body's object: the blade still meets the shield, which blocks, while the enemy's own
// collider leaves the shielded enemy alone
TEST_F(SwordContactRuleTest, TheBladeMeetsTheShieldAnEnemyHoldsNotTheEnemy) {
    Engine::GameObject* enemy = MakeProp("Shielded");
    enemy->SetLayer(Layer("Enemy"));
    enemy->AddComponent<Slicable>();
    auto* body = enemy->AddComponent<Engine::Rigidbody>();
    auto* own = enemy->AddComponent<Engine::BoxCollider>();
    Engine::GameObject* shield = Engine::GameObject::Create("Shield", enemy->GetTransform());
    shield->SetLayer(Layer("Protector"));
    shield->AddComponent<Protector>();
    auto* guard = shield->AddComponent<Engine::BoxCollider>();

    for (Engine::Collider* touched : {static_cast<Engine::Collider*>(guard), static_cast<Engine::Collider*>(own)}) {
        SCOPED_TRACE(touched == guard ? "the shield's collider" : "the enemy's own collider");
        sounds.clear();
        Engine::Collision collision;
        collision.collider = touched;
        collision.rigidbody = body;
        collision.gameObject = enemy;
        collision.transform = enemy->GetTransform();
        handler->OnCollisionEnter(collision);
        EXPECT_EQ(ProtectorSounds(), touched == guard ? 1 : 0);
        EXPECT_FALSE(enemy->IsDestroying());
        EXPECT_TRUE(sliceAttempts.empty());
        handler->SetEnabled(true);  // the block switched the handler off for a moment
    }
}

// Enemy projectiles: a point off while more than one is left, else by their type
struct ProjectileCase {
    const char* name;
    ProjectileType type;
    int health;
    bool killInstant;
    bool cut;
    bool reflected;
    bool sentBack;
    int healthAfter;
};

TEST_F(SwordContactRuleTest, EnemyProjectilesAreCutBattedAwayOrSentHomeByType) {
    const ProjectileCase cases[] = {
        {"slicable", ProjectileType::Slicable, 0, false, true, false, false, 0},
        {"reflectable", ProjectileType::Reflectable, 0, false, false, true, false, 0},
        {"back to attacker", ProjectileType::ReflectBackToAttacker, 0, false, false, false, true, 0},
        {"slicable, 3 points", ProjectileType::Slicable, 3, false, false, false, false, 2},
        {"slicable, 2 points", ProjectileType::Slicable, 2, false, false, false, false, 1},
        {"slicable, last point", ProjectileType::Slicable, 1, false, true, false, false, 1},
        {"slicable, 3 points, kill-instant weapon", ProjectileType::Slicable, 3, true, true, false, false, 3},
        {"reflectable, 3 points", ProjectileType::Reflectable, 3, false, false, false, false, 2},
        {"reflectable, kill-instant weapon", ProjectileType::Reflectable, 3, true, false, true, false, 3},
    };
    for (const ProjectileCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetKillInstant(c.killInstant);
        sliceAttempts.clear();
        std::optional<Engine::GameObject*> reflectedEvent, sentBackEvent;
        int a = handler->OnCollideWithReflectableObject.Add([&](Engine::GameObject* o) { reflectedEvent = o; });
        int b =
            handler->OnCollideWithReflectBackToAttackerObject.Add([&](Engine::GameObject* o) { sentBackEvent = o; });
        Engine::GameObject* thrower = Engine::GameObject::Create("Thrower");
        Projectile* projectile = MakeProjectile(c.type, thrower);
        Engine::GameObject* knife = projectile->GetGameObject();
        HealthComponent* health = c.health > 0 ? AddHealth(knife, c.health) : nullptr;
        ASSERT_EQ(knife->Layer(), Layer("Projectile_Enemy"));

        Touch(knife);

        EXPECT_EQ(knife->IsDestroying(), c.cut);
        EXPECT_EQ(projectile->IsDestroyed(), c.cut);
        EXPECT_EQ(sliceAttempts.size(), c.cut ? 1u : 0u);
        EXPECT_EQ(projectile->IsReflected(), c.reflected || c.sentBack);
        EXPECT_EQ(reflectedEvent == knife, c.reflected);
        EXPECT_EQ(sentBackEvent == knife, c.sentBack);
        if (c.sentBack) {
            EXPECT_EQ(projectile->Target(), thrower);
        }
        if (health) {
            EXPECT_EQ(health->Health(), c.healthAfter);
        }
        handler->OnCollideWithReflectableObject.Remove(a);
        handler->OnCollideWithReflectBackToAttackerObject.Remove(b);
        Wait(0.15f);
    }
}

TEST_F(SwordContactRuleTest, ADisabledHandlerIgnoresTouches) {
    Engine::GameObject* prop = MakeSlicableProp("Crate");
    handler->SetEnabled(false);
    Touch(prop);
    EXPECT_FALSE(prop->IsDestroying());
    EXPECT_TRUE(sliceAttempts.empty());
}

// Two shapes of one object touching in the same step make one cut, not four pieces
TEST_F(SwordContactRuleTest, AnObjectTouchedTwiceInOneFrameIsCutOnce) {
    Engine::GameObject* prop = MakeSlicableProp("Crate");
    Touch(prop);
    Touch(prop);
    EXPECT_EQ(sliceAttempts.size(), 1u);
    EXPECT_EQ(Debris().size(), 2u);
}

// The whole way: the blade's kinematic body sweeps into a resting prop, physics reports the
// contact, and the prop is replaced by its two pieces at the end of the frame
TEST_F(SwordContactRuleTest, TheBladeSweepingIntoAPropCutsItThroughThePhysicsContact) {
    Engine::GameObject* blade = handler->GetGameObject();
    blade->GetTransform()->SetPosition(glm::vec3(-1.5f, 1.0f, 2.0f));
    auto* body = blade->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    Engine::GameObject* shape = Engine::GameObject::Create("BladeCollider", blade->GetTransform());
    shape->SetLayer(Layer("Sword"));
    shape->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.6f, 0.05f, 0.05f));

    Engine::GameObject* prop = MakeSlicableProp("Crate");
    prop->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.6f));
    prop->AddComponent<Engine::Rigidbody>();
    Engine::Handle<Engine::GameObject> propHandle = prop;

    for (int i = 0; i < 30 && propHandle; ++i) {
        body->MovePosition(blade->GetTransform()->Position() + glm::vec3(0.1f, 0.0f, 0.0f));
        Frame();
    }
    EXPECT_FALSE(propHandle);
    ASSERT_EQ(sliceAttempts.size(), 1u);
    EXPECT_EQ(Debris().size(), 2u);
    // The blade moved along +x in its last step: the swing is what the handler tracked
    EXPECT_GT(handler->LastMoveDirection().x, 0.0f);
}

// A contact is reported after the step that began it, which has already moved the touched
// body: the cut goes through where the blade met the object, carried along with it. Here the
// body moved 0.12 up during the step, so the point reported 0.12 below the middle cuts it in
// halves
TEST_F(SwordContactRuleTest, TheContactPointMovesWithTheBodyTheStepPushed) {
    Engine::GameObject* prop = MakeSlicableProp("Crate", glm::vec3(0.0f, 1.0f, 2.0f));
    prop->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(0.6f));
    auto* body = prop->AddComponent<Engine::Rigidbody>();
    body->SetVelocity(glm::vec3(0.0f, 0.12f / Engine::Time::FixedDeltaTime(), 0.0f));

    Engine::Collision collision;
    collision.collider = prop->GetComponent<Engine::BoxCollider>();
    collision.rigidbody = body;
    collision.gameObject = prop;
    collision.transform = prop->GetTransform();
    collision.contactCount = 1;
    collision.contacts[0].point = glm::vec3(0.1f, 1.0f - 0.12f, 1.7f);
    collision.contacts[0].normal = glm::vec3(0.0f, 0.0f, -1.0f);
    handler->OnCollisionEnter(collision);

    const auto pieces = Debris();
    ASSERT_EQ(pieces.size(), 2u);
    for (Engine::GameObject* piece : pieces)
        EXPECT_NEAR(Engine::MeshVolume(Engine::ToSlicerMesh(*piece->GetComponent<Engine::MeshFilter>()->GetMesh())),
                    0.6 * 0.6 * 0.3, 1e-5);
}

}  // namespace
}  // namespace SlicingTests
