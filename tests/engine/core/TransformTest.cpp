#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Rotation.h"
#include "engine/platform/Assert.h"
#include "tests/engine/core/CoreFixture.h"

namespace CoreTests {
namespace {

using Engine::GameObject;
using Engine::Space;
using Engine::Transform;
using glm::vec3;

constexpr float kTolerance = 1e-4f;

testing::AssertionResult Near(const vec3& actual, const vec3& expected, float tolerance = kTolerance) {
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), vec3(tolerance)))) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The same rotation, whichever sign the quaternion has
testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    if (std::abs(std::abs(glm::dot(a, b)) - 1.0f) < kTolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by "
                                       << glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))))
                                       << " degrees";
}

class TransformTest : public CoreTest {
protected:
    Transform* Make(const std::string& name, Transform* parent = nullptr, vec3 localPosition = vec3(0.0f),
                    vec3 localEuler = vec3(0.0f), vec3 localScale = vec3(1.0f)) {
        Transform* t = GameObject::Create(name, parent)->GetTransform();
        t->SetLocalPosition(localPosition);
        t->SetLocalEulerAngles(localEuler);
        t->SetLocalScale(localScale);
        return t;
    }
    static std::vector<std::string> Names(const std::vector<Transform*>& list) {
        std::vector<std::string> names;
        for (Transform* t : list) names.push_back(t->GetGameObject()->Name());
        return names;
    }
    static std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (GameObject* go : Engine::World::ActiveScene()->RootObjects()) names.push_back(go->Name());
        return names;
    }
};

TEST_F(TransformTest, WorldPoseComesFromTheParentChainAndFollowsItsChanges) {
    Transform* root = Make("Root", nullptr, {1, 2, 3}, {0, 90, 0}, vec3(2.0f));
    Transform* child = Make("Child", root, {1, 0, 0}, {0, 90, 0});
    Transform* leaf = Make("Leaf", child, {0, 0, 1});

    // +X turned a quarter about +Y is -Z, twice the length
    EXPECT_TRUE(Near(child->Position(), {1, 2, 1}));
    EXPECT_TRUE(SameRotation(child->Rotation(), Engine::Math::Euler(0, 180, 0)));
    EXPECT_TRUE(Near(child->LossyScale(), vec3(2.0f)));
    EXPECT_TRUE(Near(leaf->Position(), {1, 2, -1}));

    // Cached world values must follow changes anywhere up the chain
    root->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Near(leaf->Position(), {0, 0, -4}));
    child->SetLocalRotation(glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(Near(leaf->Position(), {2, 0, -2}));
    root->SetLocalScale(vec3(1.0f));
    EXPECT_TRUE(Near(leaf->Position(), {1, 0, -1}));
    EXPECT_TRUE(Near(leaf->Forward(), {1, 0, 0}));

    leaf->SetPosition({5, 5, 5});
    EXPECT_TRUE(Near(leaf->Position(), {5, 5, 5}));
    EXPECT_TRUE(Near(leaf->LocalPosition(), child->InverseTransformPoint({5, 5, 5})));
    leaf->SetRotation(Engine::Math::Euler(0, 0, 90));
    EXPECT_TRUE(SameRotation(leaf->Rotation(), Engine::Math::Euler(0, 0, 90)));
}

struct ReparentCase {
    const char* name;
    vec3 parentPosition, parentEuler, parentScale;
    vec3 position, euler, scale;  // the child's world pose, as a root
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsTheWorldPoseOrTheLocalOne) {
    const ReparentCase& c = GetParam();
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world pose stays" : "local pose stays");
        Transform* parent = Make("Parent", nullptr, c.parentPosition, c.parentEuler, c.parentScale);
        Transform* child = Make("Child", nullptr, c.position, c.euler, c.scale);
        const glm::quat rotation = child->Rotation();

        child->SetParent(parent, worldPositionStays);
        ASSERT_EQ(child->Parent(), parent);
        if (worldPositionStays) {
            EXPECT_TRUE(Near(child->Position(), c.position));
            EXPECT_TRUE(SameRotation(child->Rotation(), rotation));
            EXPECT_TRUE(Near(child->LossyScale(), c.scale));
        } else {
            EXPECT_TRUE(Near(child->LocalPosition(), c.position));
            EXPECT_TRUE(SameRotation(child->LocalRotation(), rotation));
            EXPECT_TRUE(Near(child->LocalScale(), c.scale));
            EXPECT_TRUE(Near(child->Position(), parent->TransformPoint(c.position)));
        }

        // And back out to the root, where local and world agree
        const vec3 position = child->Position();
        const glm::quat worldRotation = child->Rotation();
        const vec3 local = child->LocalPosition();
        child->SetParent(nullptr, worldPositionStays);
        EXPECT_TRUE(Near(child->Position(), worldPositionStays ? position : local));
        if (worldPositionStays) {
            EXPECT_TRUE(SameRotation(child->Rotation(), worldRotation));
        }
        Engine::World::Reset();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ReparentTest,
    ::testing::Values(
        ReparentCase{"Translated", {1, 2, 3}, {0, 0, 0}, vec3(1), {4, 5, 6}, {0, 0, 0}, vec3(1)},
        ReparentCase{"Rotated", {0, 0, 0}, {0, 90, 0}, vec3(1), {1, 0, 0}, {30, 0, 0}, vec3(1)},
        ReparentCase{"Scaled", {0, 1, 0}, {0, 0, 0}, vec3(2), {2, 3, 4}, {0, 45, 0}, vec3(1)},
        ReparentCase{"NonUniformScale", {0, 0, 0}, {0, 0, 0}, {2, 4, 0.5f}, {1, 1, 1}, {0, 0, 0}, {1, 2, 3}},
        ReparentCase{"Everything", {1, -2, 3}, {10, 20, 30}, vec3(3), {-1, 4, 2}, {40, -50, 60}, vec3(1.5f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, ParentingIntoItsOwnSubtreeIsRefused) {
    Engine::AssertRecorder asserts;
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    Transform* c = Make("C", b);

    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(asserts.Count(), 2);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(c->Parent(), b);
    EXPECT_EQ(Names(a->Children()), std::vector<std::string>{"B"});
    EXPECT_EQ(RootNames(), std::vector<std::string>{"A"});
}

TEST_F(TransformTest, SiblingOrderCanBeChangedAndReparentingAppends) {
    Transform* parent = Make("P");
    Transform* a = Make("a", parent);
    Transform* b = Make("b", parent);
    Transform* c = Make("c", parent);
    using Order = std::vector<std::string>;

    c->SetAsFirstSibling();
    EXPECT_EQ(Names(parent->Children()), (Order{"c", "a", "b"}));
    a->SetSiblingIndex(2);
    EXPECT_EQ(Names(parent->Children()), (Order{"c", "b", "a"}));
    c->SetAsLastSibling();
    EXPECT_EQ(Names(parent->Children()), (Order{"b", "a", "c"}));
    c->SetSiblingIndex(-3);
    b->SetSiblingIndex(99);
    EXPECT_EQ(Names(parent->Children()), (Order{"c", "a", "b"}));
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->GetChild(1), a);

    Transform* d = Make("d");
    d->SetParent(parent);
    EXPECT_EQ(d->GetSiblingIndex(), 3);

    // Roots keep their order in the scene the same way
    Transform* other = Make("Other");
    other->SetAsFirstSibling();
    EXPECT_EQ(RootNames(), (Order{"Other", "P"}));
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
    parent->DetachChildren();
    EXPECT_EQ(RootNames(), (Order{"Other", "P", "c", "a", "b", "d"}));
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(TransformTest, FindWalksAPathOfChildNames) {
    Transform* root = Make("Root");
    Transform* arm = Make("Arm", root);
    Transform* hand = Make("Hand", arm);
    Transform* sword = Make("Sword", hand);
    Transform* leg = Make("Leg", root);
    struct Case {
        const char* path;
        Transform* expected;
    };
    for (const Case& c : {Case{"Arm", arm}, Case{"Leg", leg}, Case{"Arm/Hand", hand}, Case{"Arm/Hand/Sword", sword},
                          Case{"Hand", nullptr}, Case{"Arm/Missing", nullptr}, Case{"Missing/Hand", nullptr},
                          Case{"Arm/Hand/Sword/Tip", nullptr}})
        EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
    EXPECT_EQ(arm->Find("Hand/Sword"), sword);
}

TEST_F(TransformTest, PointsDirectionsAndVectorsRoundTripThroughTheChain) {
    Transform* parent = Make("Parent", nullptr, {1, 0, 0}, {0, 90, 0}, vec3(2));
    EXPECT_TRUE(Near(parent->TransformPoint({1, 0, 0}), {1, 0, -2}));
    EXPECT_TRUE(Near(parent->TransformDirection({1, 0, 0}), {0, 0, -1}));
    EXPECT_TRUE(Near(parent->TransformVector({1, 0, 0}), {0, 0, -2}));
    EXPECT_TRUE(Near(parent->InverseTransformPoint({1, 0, -2}), {1, 0, 0}));

    Transform* child = Make("Child", parent, {0, 1, 3}, {20, -35, 70}, {1, 3, 0.5f});
    for (vec3 p : {vec3(0), vec3(1, 2, 3), vec3(-4, 0.5f, 10), vec3(100, -50, 7)}) {
        EXPECT_TRUE(Near(child->InverseTransformPoint(child->TransformPoint(p)), p, 1e-3f));
        EXPECT_TRUE(Near(child->TransformPoint(child->InverseTransformPoint(p)), p, 1e-3f));
        EXPECT_TRUE(Near(child->InverseTransformDirection(child->TransformDirection(p)), p, 1e-3f));
        EXPECT_TRUE(Near(child->InverseTransformVector(child->TransformVector(p)), p, 1e-3f));
        EXPECT_TRUE(Near(child->TransformPoint(p),
                         parent->TransformPoint(child->LocalPosition() +
                                                child->LocalRotation() * (child->LocalScale() * p)),
                         1e-3f));
    }
}

struct RotationCase {
    const char* name;
    vec3 euler;
    vec3 forward, up;
};

class EulerConventionTest : public TransformTest, public ::testing::WithParamInterface<RotationCase> {};

// +Z forward, +Y up, +X right; Euler degrees turn about Z, then X, then Y
TEST_P(EulerConventionTest, AxesFollowTheEngineConvention) {
    Transform* t = Make("T");
    t->SetEulerAngles(GetParam().euler);
    EXPECT_TRUE(Near(t->Forward(), GetParam().forward));
    EXPECT_TRUE(Near(t->Up(), GetParam().up));
    EXPECT_TRUE(Near(t->Right(), glm::cross(GetParam().up, GetParam().forward)));

    Transform* rotated = Make("Rotated");
    rotated->Rotate(GetParam().euler);
    EXPECT_TRUE(SameRotation(rotated->Rotation(), t->Rotation()));
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerConventionTest,
                         ::testing::Values(RotationCase{"Identity", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                           RotationCase{"YawRight", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                                           RotationCase{"PitchDown", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                                           RotationCase{"RollLeft", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
                                           RotationCase{"RollThenYaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
                                           RotationCase{"PitchThenYaw", {90, 90, 0}, {0, -1, 0}, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, RotateTurnsAboutLocalOrWorldAxes) {
    Transform* self = Make("Self", nullptr, {}, {0, 90, 0});
    Transform* world = Make("World", nullptr, {}, {0, 90, 0});
    self->Rotate({90, 0, 0}, Space::Self);
    world->Rotate({90, 0, 0}, Space::World);
    EXPECT_TRUE(Near(self->Forward(), {0, -1, 0}));
    EXPECT_TRUE(Near(self->Up(), {1, 0, 0}));
    EXPECT_TRUE(Near(world->Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(world->Up(), {0, 0, 1}));

    Transform* mover = Make("Mover", nullptr, {}, {0, 90, 0});
    mover->Translate({0, 0, 1});
    EXPECT_TRUE(Near(mover->Position(), {1, 0, 0}));
    mover->Translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(Near(mover->Position(), {1, 0, 1}));

    Transform* orbiter = Make("Orbiter", nullptr, {1, 0, 0});
    orbiter->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_TRUE(Near(orbiter->Position(), {0, 0, -1}));
    EXPECT_TRUE(Near(orbiter->Forward(), {1, 0, 0}));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetInWorldSpace) {
    Transform* parent = Make("Parent", nullptr, {0, 0, 0}, {15, 60, -20}, vec3(2));
    Transform* eye = Make("Eye", parent, {1, 1, 1});
    for (vec3 target : {vec3(0, 0, 10), vec3(10, 0, 0), vec3(3, 8, -2), vec3(-5, -5, 5)}) {
        eye->LookAt(target);
        const vec3 expected = glm::normalize(target - eye->Position());
        EXPECT_TRUE(Near(eye->Forward(), expected));
        EXPECT_NEAR(glm::dot(eye->Right(), vec3(0, 1, 0)), 0.0f, kTolerance) << "no roll: right stays level";
        EXPECT_GT(eye->Up().y, 0.0f);
    }

    Transform* level = Make("Level", nullptr, {0, 0, 0});
    level->LookAt({10, 0, 0});
    EXPECT_TRUE(Near(level->EulerAngles(), {0, 90, 0}));
    level->LookAt({0, 10, 0});
    EXPECT_TRUE(Near(level->Forward(), {0, 1, 0}));
    level->LookAt(level->Position());  // no direction: keeps its rotation
    EXPECT_TRUE(Near(level->Forward(), {0, 1, 0}));
}

TEST_F(TransformTest, EulerAnglesReadBackInDegreesFromZeroTo360) {
    Transform* parent = Make("Parent", nullptr, {}, {0, 45, 10});
    Transform* child = Make("Child", parent);
    child->SetEulerAngles({10, 20, 30});
    EXPECT_TRUE(Near(child->EulerAngles(), {10, 20, 30}, 1e-2f));
    child->SetLocalEulerAngles({-10, 370, 0});
    EXPECT_TRUE(Near(child->LocalEulerAngles(), {350, 10, 0}, 1e-2f));
}

}  // namespace
}  // namespace CoreTests
