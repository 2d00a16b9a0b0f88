#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace Engine;

namespace PhysicsTests {
namespace {

class TriggerTest : public PhysicsTest {
public:
    // A 2 m static volume at the origin and a small body resting inside it
    void SetUpVolumeWithBodyInside() {
        volume = Object("Volume", {0, 0, 0});
        Box(volume, glm::vec3(2.0f), true);
        Listen(volume, volumeLog);
        body = Object("Body", {0, 0, 0});
        Sphere(body, 0.25f);
        rigidbody = Body(body, false);
        Listen(body, bodyLog);
    }

    GameObject* volume = nullptr;
    GameObject* body = nullptr;
    Rigidbody* rigidbody = nullptr;
    Log volumeLog, bodyLog;
};

TEST_F(TriggerTest, ABodyPassingThroughAVolumeEntersAndLeavesOnceEach) {
    SetUpVolumeWithBodyInside();
    body->GetTransform()->SetPosition({-3, 0, 0});
    rigidbody->SetVelocity({5, 0, 0});
    Steps(100);  // 10 m at 5 m/s: in, through, and long gone
    EXPECT_EQ(volumeLog, (Log{"enter Body", "exit Body"}));
    EXPECT_EQ(bodyLog, (Log{"enter Volume", "exit Volume"}));
}

TEST_F(TriggerTest, ABodyThatLeavesTheWorldInsideAVolumeLeavesItOnce) {
    struct Case {
        const char* name;
        std::function<void(TriggerTest&)> leave;
        bool bodyHearsIt;  // its own listener is still switched on
    };
    const Case cases[] = {
        {"destroyed", [](TriggerTest& t) { Object::Destroy(t.body); }, false},
        {"deactivated", [](TriggerTest& t) { t.body->SetActive(false); }, false},
        {"collider switched off", [](TriggerTest& t) { t.body->GetComponent<Collider>()->SetEnabled(false); }, true},
        {"collider destroyed", [](TriggerTest& t) { Object::Destroy(t.body->GetComponent<Collider>()); }, true},
        {"parent deactivated",
         [](TriggerTest& t) {
             GameObject* parent = GameObject::Create("Parent");
             t.body->GetTransform()->SetParent(parent->GetTransform());
             parent->SetActive(false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetUpVolumeWithBodyInside();
        Steps(2);
        ASSERT_EQ(Take(volumeLog), (Log{"enter Body"}));
        ASSERT_EQ(Take(bodyLog), (Log{"enter Volume"}));
        c.leave(*this);
        Steps(5);
        EXPECT_EQ(volumeLog, (Log{"exit Body"}));
        EXPECT_EQ(bodyLog, c.bodyHearsIt ? Log{"exit Volume"} : Log{});
        TearDown();
        volumeLog.clear();
        bodyLog.clear();
    }
}

TEST_F(TriggerTest, AReactivatedBodyEntersAgainOnce) {
    SetUpVolumeWithBodyInside();
    Steps(2);
    body->SetActive(false);
    Steps(2);
    body->SetActive(true);
    Steps(3);
    EXPECT_EQ(volumeLog, (Log{"enter Body", "exit Body", "enter Body"}));
}

TEST_F(TriggerTest, TheBodyInsideHearsItsVolumeGo) {
    SetUpVolumeWithBodyInside();
    Steps(2);
    Object::Destroy(volume);
    Steps(3);
    EXPECT_EQ(bodyLog, (Log{"enter Volume", "exit Volume"}));
}

TEST_F(TriggerTest, ABodyAsleepInsideAVolumeStaysInside) {
    SetUpVolumeWithBodyInside();
    GameObject* ground = Object("Ground", {0, -0.75f, 0});
    Box(ground, {10, 0.5f, 10});
    rigidbody->SetUseGravity(true);
    Steps(250);  // five seconds: long enough to settle and fall asleep
    EXPECT_TRUE(rigidbody->IsSleeping());
    EXPECT_EQ(volumeLog, (Log{"enter Body"}));
}

// A listener that switches the body off in its begin notice: the body never hears of the
// begin, so it hears of no end either, and the volume hears both once
TEST_F(TriggerTest, ABodySwitchedOffFromInsideABeginNoticeIsToldNothing) {
    SetUpVolumeWithBodyInside();
    volume->GetComponent<ContactLog>()->onEnter = [this] { body->GetComponent<Collider>()->SetEnabled(false); };
    Steps(3);
    EXPECT_EQ(volumeLog, (Log{"enter Body", "exit Body"}));
    EXPECT_EQ(bodyLog, Log{});
}

TEST_F(TriggerTest, AColliderSwitchedBackOnFromItsEndNoticeEntersAgain) {
    SetUpVolumeWithBodyInside();
    Collider* collider = body->GetComponent<Collider>();
    volume->GetComponent<ContactLog>()->onExit = [collider] { collider->SetEnabled(true); };
    Steps(2);
    collider->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(volumeLog, (Log{"enter Body", "exit Body", "enter Body"}));
}

TEST_F(TriggerTest, NoticesReachTheObjectOfTheBodyAChildColliderMovesWith) {
    volume = Object("Volume", {0, 0, 0});
    Box(volume, glm::vec3(2.0f), true);
    GameObject* rider = Object("Rider", {0, 0, 0});
    Body(rider, true);
    Listen(rider, bodyLog);
    GameObject* hand = Engine::GameObject::Create("Hand", rider->GetTransform());
    Sphere(hand, 0.2f);
    Listen(hand, volumeLog);
    Steps(2);
    EXPECT_EQ(bodyLog, (Log{"enter Volume"}));
    EXPECT_EQ(volumeLog, (Log{"enter Volume"}));
}

// The sword's case: a volume on a child of a kinematic body moved with MovePosition
TEST_F(TriggerTest, AVolumeCarriedByAMovedBodyMeetsWhatIsAtTheTargetInThatStep) {
    GameObject* wall = Object("Wall", {0, 0, 0});
    Box(wall, glm::vec3(1.0f));
    Listen(wall, volumeLog);
    GameObject* sword = Object("Sword", {-5, 0, 0});
    Rigidbody* kinematic = Body(sword, true);
    GameObject* blade = GameObject::Create("Blade", sword->GetTransform());
    Box(blade, glm::vec3(0.5f), true);
    Steps(1);
    kinematic->MovePosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(volumeLog, (Log{"enter Blade"}));
    EXPECT_EQ(blade->GetTransform()->Position(), glm::vec3(0.0f));
}

TEST_F(TriggerTest, VolumesAndCollidersWithoutABodyIgnoreEachOther) {
    volume = Object("Volume", {0, 0, 0});
    Box(volume, glm::vec3(2.0f), true);
    Listen(volume, volumeLog);
    GameObject* wall = Object("Wall", {0, 0, 0});
    Box(wall, glm::vec3(1.0f));
    Steps(3);
    EXPECT_EQ(volumeLog, Log{});
}

}  // namespace
}  // namespace PhysicsTests
