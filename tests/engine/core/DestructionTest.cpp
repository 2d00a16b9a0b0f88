#include <string>
#include <vector>

#include "engine/platform/Assert.h"
#include "tests/engine/core/CoreFixture.h"

namespace CoreTests {
namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Object;
using Engine::World;

using DestructionTest = CoreTest;

TEST_F(DestructionTest, DestroyedObjectStaysUsableUntilTheEndOfTheFrameAndTakesItsChildren) {
    Recorder* killer = Record(GameObject::Create("Killer"));
    GameObject* parent = CreateRecorded("Parent");
    GameObject* child = CreateRecorded("Child", parent->GetTransform());
    GameObject* grandchild = CreateRecorded("Grandchild", child->GetTransform());
    Frame();
    Take();
    Handle<GameObject> parentHandle = parent, grandchildHandle = grandchild;
    Handle<Recorder> childRecorder = child->GetComponent<Recorder>();

    killer->onLateUpdate = [&](Recorder& self) {
        Object::Destroy(parent);
        // Same call: everything is still there
        parent->SetName("Doomed");
        EXPECT_TRUE(parent->IsDestroying());
        EXPECT_EQ(parent->GetTransform()->GetChild(0), child->GetTransform());
        EXPECT_TRUE(parentHandle);
        EXPECT_TRUE(childRecorder);
        self.onLateUpdate = nullptr;
    };
    World::RunLateUpdate();
    EXPECT_TRUE(parentHandle) << "handles only read as empty after the end of the frame";
    World::EndFrame();

    EXPECT_EQ(Take(), (CallLog{"Killer.LateUpdate", "Doomed.OnDisable", "Child.OnDisable", "Grandchild.OnDisable",
                               "Doomed.OnDestroy", "Child.OnDestroy", "Grandchild.OnDestroy"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(grandchildHandle);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(World::GameObjectCount(), 1u);
    EXPECT_EQ(World::ActiveScene()->RootObjects(), std::vector<GameObject*>{killer->GetGameObject()});
}

TEST_F(DestructionTest, ComponentDestroyedAloneLeavesItsObject) {
    GameObject* go = GameObject::Create("A");
    Recorder* first = Record(go, "First");
    Recorder* second = Record(go, "Second");
    Frame();
    Take();
    Handle<Recorder> firstHandle = first;

    Object::Destroy(first);
    EXPECT_EQ(go->GetComponent<Recorder>(), second) << "a component being destroyed is not found any more";
    Frame();
    EXPECT_EQ(Take(), (CallLog{"First.FixedUpdate", "Second.FixedUpdate", "First.Update", "Second.Update",
                               "First.LateUpdate", "Second.LateUpdate", "First.OnDisable", "First.OnDestroy"}));
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(go->Components().size(), 2u);
    Frame();
    EXPECT_EQ(Take(), (CallLog{"Second.FixedUpdate", "Second.Update", "Second.LateUpdate"}));
}

TEST_F(DestructionTest, OnlyAwokenBehavioursGetOnDestroyAndOnlyEnabledOnesOnDisable) {
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->SetActive(false);
    Record(inactive);
    Record(GameObject::Create("Disabled"), {}, /*enabled=*/false);
    Take();

    Object::Destroy(inactive);
    Object::Destroy(GameObject::Find("Disabled"));
    World::EndFrame();
    EXPECT_EQ(Take(), (CallLog{"Disabled.OnDestroy"}));
    EXPECT_EQ(World::GameObjectCount(), 0u);
}

TEST_F(DestructionTest, DestroyingFromOnDestroyTakesEffectInTheSameEndFrame) {
    GameObject* first = CreateRecorded("First");
    GameObject* second = CreateRecorded("Second");
    GameObject* third = CreateRecorded("Third");
    Take();
    first->GetComponent<Recorder>()->onDestroy = [=](Recorder& self) {
        Object::Destroy(self.GetGameObject());  // again: harmless
        Object::Destroy(second);
    };
    second->GetComponent<Recorder>()->onDestroy = [=](Recorder&) { Object::Destroy(third->GetComponent<Recorder>()); };

    Object::Destroy(first);
    World::EndFrame();
    EXPECT_EQ(Take(), (CallLog{"First.OnDisable", "First.OnDestroy", "Second.OnDisable", "Second.OnDestroy",
                               "Third.OnDisable", "Third.OnDestroy"}));
    EXPECT_EQ(World::GameObjectCount(), 1u);
    EXPECT_EQ(third->Components().size(), 1u);
}

TEST_F(DestructionTest, ChildCannotBeTakenOutOfAHierarchyThatIsBeingTornDown) {
    Engine::AssertRecorder asserts;
    GameObject* holder = GameObject::Create("Holder");
    GameObject* projectile = CreateRecorded("Projectile");
    Handle<GameObject> trail = CreateRecorded("Trail", projectile->GetTransform());
    projectile->GetComponent<Recorder>()->onDestroy = [&](Recorder&) { trail->GetTransform()->SetParent(nullptr); };
    trail->GetComponent<Recorder>()->onDisable = [&](Recorder&) {
        trail->GetTransform()->SetParent(holder->GetTransform());
    };
    Take();

    Object::Destroy(projectile);
    World::EndFrame();
    EXPECT_EQ(asserts.Count(), 2);
    EXPECT_FALSE(trail) << "it has had its OnDestroy, so it goes with the rest";
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(World::GameObjectCount(), 1u);
    World::Reset();
    EXPECT_EQ(Take(), (CallLog{"Projectile.OnDisable", "Trail.OnDisable", "Projectile.OnDestroy", "Trail.OnDestroy"}));

    // Before the end of the frame the child may still be saved from its parent's fate
    GameObject* parent = GameObject::Create("Parent");
    Handle<GameObject> saved = GameObject::Create("Saved", parent->GetTransform());
    Object::Destroy(parent);
    saved->GetTransform()->SetParent(nullptr);
    World::EndFrame();
    EXPECT_TRUE(saved);
}

TEST_F(DestructionTest, BehaviourAddedToAnObjectBeingTornDownIsNeverWoken) {
    GameObject* parent = CreateRecorded("Parent");
    GameObject* child = CreateRecorded("Child", parent->GetTransform());
    parent->GetComponent<Recorder>()->onDestroy = [=, this](Recorder&) { Record(parent, "Late"); };
    child->GetComponent<Recorder>()->onDestroy = [=, this](Recorder&) { Record(parent, "Later"); };
    Take();

    Object::Destroy(parent);
    World::EndFrame();
    EXPECT_EQ(Take(), (CallLog{"Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"}));
    EXPECT_EQ(World::GameObjectCount(), 0u);
}

TEST_F(DestructionTest, DestroyingTwiceIsHarmless) {
    GameObject* go = CreateRecorded("A");
    Take();
    Object::Destroy(go);
    Object::Destroy(go);
    Object::Destroy(go->GetComponent<Recorder>());
    Object::Destroy(go, 1.0f);
    Object::Destroy(nullptr);
    World::EndFrame();
    Engine::Time::BeginFrame(2.0f);
    World::EndFrame();
    EXPECT_EQ(Take(), (CallLog{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(World::GameObjectCount(), 0u);
}

struct DelayCase {
    const char* name;
    float timeScale;
    int framesAlive;  // whole frames of 0.125 s the object outlives
};

class DelayedDestroyTest : public CoreTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroyTest, WaitsForGameTime) {
    Engine::Time::SetTimeScale(GetParam().timeScale);
    Handle<GameObject> go = CreateRecorded("A");
    Object::Destroy(go.Get(), 0.5f);
    EXPECT_FALSE(go->IsDestroying());
    int frames = 0;
    while (go && frames < 100) {
        Engine::Time::BeginFrame(0.125f);
        World::EndFrame();
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().framesAlive);
    EXPECT_EQ(log.back(), "A.OnDestroy");
}

INSTANTIATE_TEST_SUITE_P(TimeScales, DelayedDestroyTest,
                         ::testing::Values(DelayCase{"Normal", 1.0f, 4}, DelayCase{"HalfSpeed", 0.5f, 8},
                                           DelayCase{"DoubleSpeed", 2.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestructionTest, DelayedDestroyWaitsWhileTheGameIsPaused) {
    Handle<GameObject> go = GameObject::Create("A");
    Object::Destroy(go.Get(), 0.1f);
    Engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        Engine::Time::BeginFrame(0.1f);
        World::EndFrame();
    }
    EXPECT_TRUE(go);
    Engine::Time::SetTimeScale(1.0f);
    Engine::Time::BeginFrame(0.1f);
    World::EndFrame();
    EXPECT_FALSE(go);
}

// What a behaviour destroys in the middle of a pass is skipped by the rest of that pass;
// like anything destroyed, it runs on until the end of the frame
struct MidPassCase {
    const char* name;
    Object* (*target)(GameObject* victim);
};

class DestroyMidPassTest : public CoreTest, public ::testing::WithParamInterface<MidPassCase> {};

TEST_P(DestroyMidPassTest, VictimLaterInThePassIsSkipped) {
    Recorder* killer = Record(GameObject::Create("Killer"));
    GameObject* holder = GameObject::Create("Holder");
    GameObject* victim = CreateRecorded("Victim", holder->GetTransform());
    Recorder* bystander = Record(GameObject::Create("Bystander"));
    Frame();
    Take();

    Object* target = GetParam().target(victim);
    killer->onUpdate = [target](Recorder& self) {
        Object::Destroy(target);
        self.onUpdate = nullptr;
    };
    bystander->onUpdate = [victim](Recorder&) { EXPECT_EQ(victim->Name(), "Victim"); };
    Frame();
    EXPECT_EQ(Take(), (CallLog{"Killer.FixedUpdate", "Victim.FixedUpdate", "Bystander.FixedUpdate", "Killer.Update",
                               "Bystander.Update", "Killer.LateUpdate", "Victim.LateUpdate", "Bystander.LateUpdate",
                               "Victim.OnDisable", "Victim.OnDestroy"}));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DestroyMidPassTest,
    ::testing::Values(
        MidPassCase{"Object", [](GameObject* v) -> Object* { return v; }},
        MidPassCase{"Parent", [](GameObject* v) -> Object* { return v->GetTransform()->Parent()->GetGameObject(); }},
        MidPassCase{"Behaviour", [](GameObject* v) -> Object* { return v->GetComponent<Recorder>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestructionTest, TransformCannotBeDestroyedOnItsOwn) {
    Engine::AssertRecorder asserts;
    GameObject* go = GameObject::Create("A");
    Object::Destroy(go->GetTransform());
    World::EndFrame();
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(go->GetTransform()->GetGameObject(), go);
    EXPECT_EQ(World::GameObjectCount(), 1u);
}

TEST_F(DestructionTest, HandleToAReusedSlotDoesNotResolve) {
    GameObject* first = GameObject::Create("First");
    Handle<GameObject> firstHandle = first;
    Handle<Engine::Transform> firstTransform = first->GetTransform();
    Object::Destroy(first);
    World::EndFrame();

    GameObject* second = GameObject::Create("Second");
    ASSERT_EQ(second->Id().index, firstHandle.Id().index) << "the freed slot is reused";
    EXPECT_NE(second->Id().generation, firstHandle.Id().generation);
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(firstHandle.Get(), nullptr);
    EXPECT_TRUE(firstHandle == nullptr);
    EXPECT_FALSE(firstTransform);

    Handle<GameObject> secondHandle = second;
    EXPECT_EQ(secondHandle.Get(), second);
    EXPECT_FALSE(firstHandle == secondHandle);
    Handle<Engine::Behaviour> asBase = Handle<Recorder>(Record(second));
    EXPECT_EQ(asBase.Get(), second->GetComponent<Recorder>());
}

TEST_F(DestructionTest, ResetDestroysEverythingWithCallbacksAndOldHandlesStayEmpty) {
    GameObject* go = CreateRecorded("A");
    GameObject* child = CreateRecorded("B", go->GetTransform());
    GameObject* other = CreateRecorded("C");
    // Another root pulled into the dying hierarchy goes with it, not a second time
    go->GetComponent<Recorder>()->onDestroy = [=](Recorder&) {
        other->GetTransform()->SetParent(child->GetTransform());
    };
    Handle<GameObject> handle = go;
    Take();

    World::Reset();
    EXPECT_EQ(Take(),
              (CallLog{"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(World::GameObjectCount(), 0u);

    // New objects take the old slots, never the old identities
    for (int i = 0; i < 4; ++i) GameObject::Create("New");
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace CoreTests
