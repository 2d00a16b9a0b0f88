#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;

namespace PhysicsTests {
namespace {

using BodyTest = PhysicsTest;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One step of 0.02 s on a 2 kg ball of radius 0.5 (moment of inertia 0.2 kg·m² about any axis),
// turned a quarter about y, so its own x axis is the world's -z
TEST_F(BodyTest, ForcesAndTorquesInWorldAndOwnAxes) {
    enum Kind { Force, RelativeForce, Torque, RelativeTorque };
    struct Case {
        Kind kind;
        ForceMode mode;
        glm::vec3 push;
        glm::vec3 velocity;  // linear for forces, angular for torques
    };
    const Case cases[] = {
        {Force, ForceMode::Force, {10, 0, 0}, {0.1f, 0, 0}},
        {Force, ForceMode::Acceleration, {10, 0, 0}, {0.2f, 0, 0}},
        {Force, ForceMode::Impulse, {10, 0, 0}, {5, 0, 0}},
        {Force, ForceMode::VelocityChange, {10, 0, 0}, {10, 0, 0}},
        {RelativeForce, ForceMode::Force, {10, 0, 0}, {0, 0, -0.1f}},
        {RelativeForce, ForceMode::Impulse, {0, 0, 10}, {5, 0, 0}},
        {RelativeForce, ForceMode::VelocityChange, {0, 4, 0}, {0, 4, 0}},
        {Torque, ForceMode::Force, {0, 1, 0}, {0, 0.1f, 0}},
        {Torque, ForceMode::Acceleration, {0, 1, 0}, {0, 0.02f, 0}},
        {Torque, ForceMode::Impulse, {0, 1, 0}, {0, 5, 0}},
        {Torque, ForceMode::VelocityChange, {0, 1, 0}, {0, 1, 0}},
        {RelativeTorque, ForceMode::Impulse, {1, 0, 0}, {0, 0, -5}},
        {RelativeTorque, ForceMode::VelocityChange, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << int(c.mode));
        SetUp();
        GameObject* ball = Object("Ball", {0, 0, 0});
        ball->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        Sphere(ball, 0.5f);
        Rigidbody* body = Body(ball);
        body->SetMass(2.0f);
        body->SetAngularDrag(0.0f);
        switch (c.kind) {
            case Force: body->AddForce(c.push, c.mode); break;
            case RelativeForce: body->AddRelativeForce(c.push, c.mode); break;
            case Torque: body->AddTorque(c.push, c.mode); break;
            case RelativeTorque: body->AddRelativeTorque(c.push, c.mode); break;
        }
        ExpectNear(body->Velocity() + body->AngularVelocity(), glm::vec3(0.0f), 1e-6f);  // waits for the step
        Steps(1);
        bool linear = c.kind == Force || c.kind == RelativeForce;
        ExpectNear(linear ? body->Velocity() : body->AngularVelocity(), c.velocity, 1e-4f);
        ExpectNear(linear ? body->AngularVelocity() : body->Velocity(), glm::vec3(0.0f), 1e-6f);
        TearDown();
    }
}

TEST_F(BodyTest, AForceOffTheCentreAlsoTurnsTheBody) {
    GameObject* ball = Object("Ball", {0, 0, 0});
    Sphere(ball, 0.5f);
    Rigidbody* body = Body(ball);
    body->SetAngularDrag(0.0f);
    body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    ExpectNear(body->Velocity(), {0, 0, 1}, 1e-4f);
    EXPECT_LT(body->AngularVelocity().y, -1.0f);  // pushed forward on its right: turns to the left
}

TEST_F(BodyTest, KinematicBodiesIgnorePushes) {
    GameObject* box = Object("Box", {0, 0, 0});
    Box(box, glm::vec3(1.0f));
    Rigidbody* body = Body(box, true);
    body->AddForce({100, 0, 0}, ForceMode::Impulse);
    body->AddTorque({0, 100, 0}, ForceMode::Impulse);
    Steps(3);
    ExpectNear(box->GetTransform()->Position(), glm::vec3(0.0f), 1e-6f);
}

TEST_F(BodyTest, GravityAndDragShapeTheFall) {
    struct Case {
        bool gravity;
        float drag;
        glm::vec3 start;
        glm::vec3 afterOneStep;
    };
    for (Case c : {Case{true, 0.0f, {0, 0, 0}, {0, -9.81f * 0.02f, 0}}, Case{false, 0.0f, {3, 0, 0}, {3, 0, 0}},
                   Case{false, 1.0f, {3, 0, 0}, {3 * 0.98f, 0, 0}}, Case{false, 10.0f, {3, 0, 0}, {3 * 0.8f, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << "gravity " << c.gravity << " drag " << c.drag);
        SetUp();
        GameObject* ball = Object("Ball", {0, 0, 0});
        Sphere(ball, 0.5f);
        Rigidbody* body = Body(ball, false, c.gravity);
        body->SetDrag(c.drag);
        body->SetVelocity(c.start);
        Steps(1);
        ExpectNear(body->Velocity(), c.afterOneStep, 1e-4f);
        TearDown();
    }
}

TEST_F(BodyTest, EachStepLastsTheFixedStepOfItsTime) {
    Time::SetFixedDeltaTime(0.04f);  // one step every other frame of 0.02 s
    GameObject* ball = Object("Ball", {0, 0, 0});
    Sphere(ball, 0.5f);
    Rigidbody* body = Body(ball, false, true);
    body->SetDrag(5.0f);
    Steps(1);
    ExpectNear(body->Velocity(), glm::vec3(0.0f), 1e-6f);
    Steps(1);
    ExpectNear(body->Velocity(), {0, -9.81f * 0.04f, 0}, 1e-4f);
    // Drag takes its share of the velocity the step starts with, for the step's length
    Steps(2);
    ExpectNear(body->Velocity(), {0, -9.81f * 0.04f * (1.0f - 5.0f * 0.04f) - 9.81f * 0.04f, 0}, 1e-4f);
}

// A 5 cm ball at 100 m/s moves 2 m a step; the wall is 10 cm thick
TEST_F(BodyTest, ContinuousDetectionStopsAFastSmallBodyAtAThinWall) {
    for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(int(mode));
        SetUp();
        GameObject* wall = Object("Wall", {5, 0, 0});
        Box(wall, {0.1f, 4, 4});
        GameObject* ball = Object("Ball", {0, 0, 0});
        Sphere(ball, 0.05f);
        Rigidbody* body = Body(ball);
        body->SetCollisionDetectionMode(mode);
        body->SetVelocity({100, 0, 0});
        Steps(10);
        if (mode == CollisionDetectionMode::Discrete) EXPECT_GT(ball->GetTransform()->Position().x, 10.0f);
        else EXPECT_LT(ball->GetTransform()->Position().x, 5.0f);
        TearDown();
    }
}

TEST_F(BodyTest, KinematicMovesTakeTheStepAndPushWhatIsInTheWay) {
    GameObject* paddle = Object("Paddle", {0, 0, 0});
    Box(paddle, glm::vec3(1.0f));
    Rigidbody* kinematic = Body(paddle, true);
    GameObject* crate = Object("Crate", {1.5f, 0, 0});
    Box(crate, glm::vec3(1.0f));
    Rigidbody* dynamic = Body(crate);

    glm::quat turned = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    kinematic->MovePosition({0.1f, 0, 0});
    kinematic->MoveRotation(turned);
    ExpectNear(paddle->GetTransform()->Position(), glm::vec3(0.0f), 1e-6f);  // not before the step
    Steps(1);
    ExpectNear(paddle->GetTransform()->Position(), {0.1f, 0, 0}, 1e-5f);
    EXPECT_NEAR(glm::abs(glm::dot(paddle->GetTransform()->Rotation(), turned)), 1.0f, 1e-5f);

    kinematic->MoveRotation(glm::quat(1, 0, 0, 0));
    for (int i = 2; i <= 20; ++i) {
        kinematic->MovePosition({0.1f * float(i), 0, 0});  // 5 m/s
        Steps(1);
    }
    ExpectNear(paddle->GetTransform()->Position(), {2.0f, 0, 0}, 1e-5f);
    // Shoved along at the paddle's speed, not teleported through it
    EXPECT_GT(crate->GetTransform()->Position().x, 2.9f);
    EXPECT_GT(dynamic->Velocity().x, 4.0f);
}

// A kinematic body placed far away (a player put on its path) jumps there: no speed from the
// jump to hit things with, where a move of the same length is a move at that speed
TEST_F(BodyTest, ATeleportedKinematicBodyJumpsWithoutSpeed) {
    for (bool teleport : {false, true}) {
        SCOPED_TRACE(teleport ? "teleported" : "moved");
        GameObject* paddle = Object("Paddle", {0, 0, 0});
        Box(paddle, glm::vec3(1.0f));
        Rigidbody* kinematic = Body(paddle, true);
        Steps(1);
        if (teleport) kinematic->Teleport();
        kinematic->MovePosition({10.0f, 0, 0});
        Steps(1);
        ExpectNear(paddle->GetTransform()->Position(), {10.0f, 0, 0}, 1e-5f);
        if (teleport) EXPECT_LT(glm::length(kinematic->Velocity()), 0.01f);
        else EXPECT_NEAR(kinematic->Velocity().x, 500.0f, 1.0f);
        // Only that one placement jumps
        kinematic->MovePosition({10.1f, 0, 0});
        Steps(1);
        EXPECT_NEAR(kinematic->Velocity().x, 5.0f, 0.05f);
        Object::Destroy(paddle);
        Steps(1);
    }
}

TEST_F(BodyTest, ATransformMovedByTheGameMovesTheBody) {
    GameObject* ball = Object("Ball", {0, 0, 0});
    Sphere(ball, 0.5f);
    Rigidbody* body = Body(ball);
    body->SetVelocity({1, 0, 0});
    Steps(1);
    ball->GetTransform()->SetPosition({0, 10, 0});
    Steps(1);
    ExpectNear(ball->GetTransform()->Position(), {0.02f, 10, 0}, 1e-4f);  // and kept its velocity
}

TEST_F(BodyTest, ABodyAddedAfterItsCollidersTakesThemOver) {
    GameObject* ground = Object("Ground", {0, 0, 0});
    Box(ground, {10, 1, 10});
    // A sliced piece: its shape first, then its body and a push. Its points (a half cube, with an
    // inner point) lie off its object's origin, as a cut piece's do
    GameObject* piece = Object("Piece", {0, 3, 0});
    auto* hull = piece->AddComponent<MeshCollider>();
    std::vector<glm::vec3> points = {{0.25f, 0.25f, 0.25f}};
    for (float x : {0.0f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) points.push_back({x, y, z});
    hull->SetVertices(points);
    Rigidbody* body = Body(piece, false, true);
    body->AddForce({0, 2, 0}, ForceMode::Impulse);
    EXPECT_EQ(hull->AttachedRigidbody(), body);
    ExpectNear(body->WorldCenterOfMass(), {0.25f, 3, 0}, 1e-4f);
    Steps(150);
    ExpectNear(piece->GetTransform()->Position(), {0, 1, 0}, 0.05f);  // resting upright on its base
    Object::Destroy(body);
    Steps(1);
    EXPECT_EQ(hull->AttachedRigidbody(), nullptr);
}

TEST_F(BodyTest, BecomingKinematicStopsTheFall) {
    GameObject* ball = Object("Ball", {0, 0, 0});
    Sphere(ball, 0.5f);
    Rigidbody* body = Body(ball, false, true);
    Steps(10);
    body->SetIsKinematic(true);
    float y = ball->GetTransform()->Position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(ball->GetTransform()->Position().y, y);
    body->SetIsKinematic(false);
    Steps(10);
    EXPECT_LT(ball->GetTransform()->Position().y, y);
}

// A capsule standing on end, scaled to double height, rests on its lower cap: 2 m tall by
// default, 4 m scaled, so its middle sits 2 m above the ground
TEST_F(BodyTest, ShapesTakeTheirObjectsScale) {
    GameObject* ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    GameObject* post = Object("Post", {0, 3, 0});
    post->GetTransform()->SetLocalScale({1, 2, 1});
    post->AddComponent<CapsuleCollider>();
    Body(post, false, true)->SetAngularDrag(10.0f);
    Steps(150);
    EXPECT_NEAR(post->GetTransform()->Position().y, 2.0f, 0.05f);
    post->GetTransform()->SetLocalScale({1, 1, 1});  // a scale change rebuilds the shape
    Steps(150);
    EXPECT_NEAR(post->GetTransform()->Position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace PhysicsTests
