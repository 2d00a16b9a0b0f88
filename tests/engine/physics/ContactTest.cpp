#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;

namespace PhysicsTests {
namespace {

constexpr int kBall = 8;
constexpr int kGround = 9;

class ContactTest : public PhysicsTest {
public:
    // A static slab whose top is at y = 0.5 and a ball of radius 0.5 falling onto it from y = 3
    void SetUpDrop() {
        Layers::SetName(kBall, "Ball");
        Layers::SetName(kGround, "Ground");
        ground = Object("Ground", {0, 0, 0});
        ground->SetLayer(kGround);
        Box(ground, {10, 1, 10});
        Listen(ground, groundLog);
        ball = Object("Ball", {0, 3, 0});
        ball->SetLayer(kBall);
        ballCollider = Sphere(ball, 0.5f);
        ballBody = Body(ball, false, true);
        ballListener = Listen(ball, ballLog);
    }

    GameObject* ground = nullptr;
    GameObject* ball = nullptr;
    SphereCollider* ballCollider = nullptr;
    Rigidbody* ballBody = nullptr;
    ContactLog* ballListener = nullptr;
    Log groundLog, ballLog;
};

TEST_F(ContactTest, ABallLandingOnTheGroundHitsItOnceWithPointsAndNormals) {
    SetUpDrop();
    auto* groundListener = ground->GetComponent<ContactLog>();
    Steps(150);
    EXPECT_EQ(ballLog, (Log{"hit Ground"}));
    EXPECT_EQ(groundLog, (Log{"hit Ball"}));
    EXPECT_NEAR(ball->GetTransform()->Position().y, 1.0f, 0.05f);

    const Collision& seenByBall = ballListener->last;
    EXPECT_EQ(seenByBall.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.gameObject, ground);
    EXPECT_GT(seenByBall.relativeVelocity.y, 3.0f);  // the ground rushed up at it
    ASSERT_GE(seenByBall.contactCount, 1);
    const ContactPoint& contact = seenByBall.GetContact(0);
    EXPECT_NEAR(contact.point.y, 0.5f, 0.1f);
    EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(contact.thisCollider, ballCollider);
    EXPECT_EQ(contact.otherCollider, ground->GetComponent<Collider>());

    const Collision& seenByGround = groundListener->last;
    EXPECT_EQ(seenByGround.rigidbody, ballBody);
    EXPECT_EQ(seenByGround.gameObject, ball);
    ASSERT_GE(seenByGround.contactCount, 1);
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactTest, TheLayerMatrixDecidesWhatTouches) {
    struct Case {
        const char* name;
        std::function<void(ContactTest&)> act;  // after the scene is built, before it steps
        bool lands;
    };
    const Case cases[] = {
        {"every layer collides", [](ContactTest&) {}, true},
        {"ball and ground ignored", [](ContactTest&) { Physics::IgnoreLayerCollision(kBall, kGround); }, false},
        {"ignored, then collide again",
         [](ContactTest&) {
             Physics::IgnoreLayerCollision(kGround, kBall);
             Physics::IgnoreLayerCollision(kGround, kBall, false);
         },
         true},
        {"only ball and ball ignored", [](ContactTest&) { Physics::IgnoreLayerCollision(kBall, kBall); }, true},
        {"ball moved to an ignored layer",
         [](ContactTest& t) {
             Physics::IgnoreLayerCollision(10, kGround);
             t.ball->SetLayer(10);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetUpDrop();
        c.act(*this);
        Steps(100);
        EXPECT_EQ(ballLog, c.lands ? Log{"hit Ground"} : Log{});
        EXPECT_EQ(ball->GetTransform()->Position().y > 0.9f, c.lands);
        TearDown();
        ballLog.clear();
        groundLog.clear();
    }
}

TEST_F(ContactTest, TheLayerMatrixFiltersTriggerVolumes) {
    Layers::SetName(kBall, "Ball");
    GameObject* volume = Object("Volume", {0, 0, 0});
    volume->SetLayer(kGround);
    Box(volume, glm::vec3(2.0f), true);
    Listen(volume, groundLog);
    ball = Object("Ball", {0, 0, 0});
    ball->SetLayer(kBall);
    Sphere(ball, 0.5f);
    Body(ball, true);
    Physics::IgnoreLayerCollision(kBall, kGround);
    Steps(3);
    EXPECT_EQ(groundLog, Log{});
    Physics::IgnoreLayerCollision(kBall, kGround, false);
    Steps(3);
    EXPECT_EQ(groundLog, (Log{"enter Ball"}));
}

// Each child shape of a body keeps its own object's layer
TEST_F(ContactTest, AShapeOnAChildObjectCollidesByItsOwnLayer) {
    SetUpDrop();
    Object::Destroy(ball);
    Steps(1);
    GameObject* crate = Object("Crate", {0, 3, 0});
    Body(crate, false, true);
    Listen(crate, ballLog);
    GameObject* ghost = GameObject::Create("Ghost", crate->GetTransform());
    ghost->GetTransform()->SetLocalPosition({0, -1, 0});
    ghost->SetLayer(kBall);
    Sphere(ghost, 0.5f);
    GameObject* solid = GameObject::Create("Solid", crate->GetTransform());
    Sphere(solid, 0.5f);
    Physics::IgnoreLayerCollision(kBall, kGround);
    Steps(150);
    // Had the ghost touched, the crate would rest a metre higher
    EXPECT_NEAR(crate->GetTransform()->Position().y, 1.0f, 0.1f);
    EXPECT_EQ(ballLog, (Log{"hit Ground"}));
}

TEST_F(ContactTest, KinematicBodiesHitOnlyDynamicOnes) {
    GameObject* wall = Object("Wall", {0, 0, 0});
    Box(wall, glm::vec3(1.0f));
    Listen(wall, groundLog);
    GameObject* pusher = Object("Pusher", {0.5f, 0, 0});
    Box(pusher, glm::vec3(1.0f));
    Body(pusher, true);
    Listen(pusher, ballLog);
    GameObject* other = Object("Other", {1.0f, 0, 0});
    Box(other, glm::vec3(1.0f));
    auto* otherBody = Body(other, true);
    Steps(3);
    EXPECT_EQ(groundLog, Log{});
    EXPECT_EQ(ballLog, Log{});
    otherBody->SetIsKinematic(false);
    Steps(3);
    EXPECT_EQ(ballLog, (Log{"hit Other"}));
}

TEST_F(ContactTest, AContactThatEndsIsToldOnceAndAnEndedContactCanBeginAgain) {
    SetUpDrop();
    Steps(150);
    ballBody->SetVelocity({0, 5, 0});  // up and away, then down again
    Steps(150);
    EXPECT_EQ(ballLog, (Log{"hit Ground", "left Ground", "hit Ground"}));
    EXPECT_EQ(groundLog, (Log{"hit Ball", "left Ball", "hit Ball"}));
}

// Dropped from 2 m above its resting height, the ball climbs back 2 m × bounciness²
TEST_F(ContactTest, BouncinessCombinesTheTwoSurfaces) {
    struct Case {
        float ballBounce;
        PhysicsMaterialCombine combine;
        float highest;  // after landing
    };
    for (Case c :
         {Case{0.0f, PhysicsMaterialCombine::Average, 1.0f}, Case{1.0f, PhysicsMaterialCombine::Average, 1.5f},
          Case{1.0f, PhysicsMaterialCombine::Minimum, 1.0f}, Case{1.0f, PhysicsMaterialCombine::Multiply, 1.0f},
          Case{1.0f, PhysicsMaterialCombine::Maximum, 3.0f}}) {
        SCOPED_TRACE(testing::Message() << "bounce " << c.ballBounce << " combine " << int(c.combine));
        SetUp();
        SetUpDrop();
        PhysicsMaterial material;
        material.bounciness = c.ballBounce;
        material.bounceCombine = c.combine;
        ballCollider->SetMaterial(material);
        float highest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            if (!ballLog.empty()) highest = std::max(highest, ball->GetTransform()->Position().y);
        }
        EXPECT_NEAR(highest, c.highest, 0.15f);
        TearDown();
        ballLog.clear();
        groundLog.clear();
    }
}

// A blade on a kinematic body, swung by the game 6 m across a ball in one step (a long frame):
// with continuous detection it touches what it passed through, once, and the touch ends at the
// next step; a discrete one, a teleport or an ignored layer touch nothing
TEST_F(ContactTest, AKinematicBladeSweptPastABallInOneStepTouchesIt) {
    struct Case {
        const char* name;
        CollisionDetectionMode mode;
        bool teleport;
        bool ignoreLayers;
        bool triggerBall;
        Log blade;  // after the swing step, then after the next one
    };
    const Case cases[] = {
        {"continuous", CollisionDetectionMode::Continuous, false, false, false, {"hit Ball", "left Ball"}},
        {"discrete", CollisionDetectionMode::Discrete, false, false, false, {}},
        {"teleported", CollisionDetectionMode::Continuous, true, false, false, {}},
        {"layers ignored", CollisionDetectionMode::Continuous, false, true, false, {}},
        {"through a trigger", CollisionDetectionMode::Continuous, false, false, true, {"enter Ball", "exit Ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Layers::SetName(kBall, "Ball");
        Layers::SetName(kGround, "Blade");
        if (c.ignoreLayers) Physics::IgnoreLayerCollision(kBall, kGround);
        GameObject* blade = Object("Blade", {-3, 0, 0});
        blade->SetLayer(kGround);
        Rigidbody* bladeBody = Body(blade, true);
        bladeBody->SetCollisionDetectionMode(c.mode);
        GameObject* edge = Object("Edge", {0, 0, 0});
        edge->SetLayer(kGround);
        edge->GetTransform()->SetParent(blade->GetTransform(), false);
        edge->GetTransform()->SetLocalPosition({0, 0, 0.5f});
        Box(edge, {0.1f, 0.1f, 1.5f});
        Log bladeLog, ballLog;
        ContactLog* bladeListener = Listen(blade, bladeLog);
        GameObject* ball = Object("Ball", {0, 0, 0.5f});
        ball->SetLayer(kBall);
        Sphere(ball, 0.5f, c.triggerBall);
        if (!c.triggerBall) Body(ball);
        Listen(ball, ballLog);
        Steps(1);

        if (c.teleport) bladeBody->Teleport();
        blade->GetTransform()->SetPosition({3, 0, 0});
        Steps(1);
        Log seen = Take(bladeLog);
        if (!c.blade.empty()) {
            EXPECT_EQ(seen, Log{c.blade[0]});
            EXPECT_EQ(ballLog, Log{c.blade[0].substr(0, c.blade[0].find(' ')) + " Edge"});
        } else {
            EXPECT_TRUE(seen.empty());
        }
        if (c.mode == CollisionDetectionMode::Continuous && !c.triggerBall && !c.blade.empty()) {
            // Where the edge met the ball's near side, turned towards the edge as it came
            const Collision& hit = bladeListener->last;
            ASSERT_EQ(hit.contactCount, 1);
            EXPECT_NEAR(hit.GetContact(0).point.x, -0.5f, 0.1f);
            EXPECT_LT(hit.GetContact(0).normal.x, -0.9f);
            EXPECT_GT(hit.relativeVelocity.x, -310.0f);
            EXPECT_LT(hit.relativeVelocity.x, -290.0f);  // 6 m in 0.02 s
        }
        // The ball is not pushed by a touch that the step never solved
        if (!c.triggerBall) {
            EXPECT_NEAR(ball->GetTransform()->Position().x, 0.0f, 1e-4f);
        }
        Steps(1);
        seen = Take(bladeLog);
        if (c.blade.size() > 1) {
            EXPECT_EQ(seen, Log{c.blade[1]});
        } else {
            EXPECT_TRUE(seen.empty());
        }
        TearDown();
    }
}

}  // namespace
}  // namespace PhysicsTests
