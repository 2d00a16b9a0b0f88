#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace CoreTests {
namespace {

using Engine::GameObject;
using Engine::World;

using LifecycleTest = CoreTest;

TEST_F(LifecycleTest, ObjectCreatedActiveRunsTheWholeLifecycleInOrder) {
    GameObject* go = GameObject::Create("A");
    Record(go, "A1");
    Record(go, "A2");
    // Each component is awoken and enabled before the next one is added
    EXPECT_EQ(Take(), (CallLog{"A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable"}));

    Frame();
    EXPECT_EQ(Take(), (CallLog{"A1.Start", "A2.Start", "A1.FixedUpdate", "A2.FixedUpdate", "A1.Update", "A2.Update",
                               "A1.LateUpdate", "A2.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (CallLog{"A1.FixedUpdate", "A2.FixedUpdate", "A1.Update", "A2.Update", "A1.LateUpdate",
                               "A2.LateUpdate"}));

    Engine::Object::Destroy(go);
    World::EndFrame();
    EXPECT_EQ(Take(), (CallLog{"A1.OnDisable", "A2.OnDisable", "A1.OnDestroy", "A2.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWaitsForActivation) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    Record(go);
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(go->ActiveInHierarchy());

    go->SetActive(true);
    EXPECT_EQ(Take(), (CallLog{"A.Awake", "A.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (CallLog{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourCreatedDisabledIsAwokenButStartsOnlyOnceEnabled) {
    GameObject* go = GameObject::Create("A");
    Recorder* recorder = Record(go, {}, /*enabled=*/false);
    EXPECT_EQ(Take(), (CallLog{"A.Awake"}));
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    Frame();
    Frame();
    EXPECT_TRUE(Take().empty());

    recorder->SetEnabled(true);
    EXPECT_EQ(Take(), (CallLog{"A.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (CallLog{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    // Start is once per life, however often the behaviour is toggled
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (CallLog{"A.OnDisable", "A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DisablingBeforeTheFirstFrameHoldsStartBack) {
    GameObject* go = GameObject::Create("A");
    Recorder* recorder = Record(go);
    recorder->SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (CallLog{"A.Awake", "A.OnEnable", "A.OnDisable"}));

    recorder->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (CallLog{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

struct SpawnCase {
    const char* pass;
    CallLog firstFrame;
    CallLog secondFrame;
};

class SpawnDuringPassTest : public CoreTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnDuringPassTest, SpawnedObjectStartsAtTheNextStartPass) {
    const SpawnCase& c = GetParam();
    Recorder* spawner = Record(GameObject::Create("Spawner"));
    Frame();
    Take();

    Recorder::Hook spawn = [this](Recorder& self) {
        CreateRecorded("Spawned");
        self.onFixedUpdate = self.onUpdate = nullptr;
    };
    if (std::string(c.pass) == "FixedUpdate") spawner->onFixedUpdate = spawn;
    else spawner->onUpdate = spawn;

    Frame();
    EXPECT_EQ(Take(), c.firstFrame);
    Frame();
    EXPECT_EQ(Take(), c.secondFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, SpawnDuringPassTest,
    ::testing::Values(
        // Spawned in Update: nothing per frame until the next frame's start pass
        SpawnCase{"Update",
                  {"Spawner.FixedUpdate", "Spawner.Update", "Spawned.Awake", "Spawned.OnEnable", "Spawner.LateUpdate"},
                  {"Spawned.Start", "Spawner.FixedUpdate", "Spawned.FixedUpdate", "Spawner.Update", "Spawned.Update",
                   "Spawner.LateUpdate", "Spawned.LateUpdate"}},
        // Spawned in a fixed step: started before this frame's Update
        SpawnCase{"FixedUpdate",
                  {"Spawner.FixedUpdate", "Spawned.Awake", "Spawned.OnEnable", "Spawned.Start", "Spawner.Update",
                   "Spawned.Update", "Spawner.LateUpdate", "Spawned.LateUpdate"},
                  {"Spawner.FixedUpdate", "Spawned.FixedUpdate", "Spawner.Update", "Spawned.Update",
                   "Spawner.LateUpdate", "Spawned.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.pass); });

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivationRepeatsNoAwakeOrStart) {
    GameObject* parent = CreateRecorded("Parent");
    GameObject* child = CreateRecorded("Child", parent->GetTransform());
    GameObject* grandchild = CreateRecorded("Grandchild", child->GetTransform());
    GameObject* off = CreateRecorded("Off", parent->GetTransform());
    off->SetActive(false);
    Frame();
    Take();

    parent->SetActive(false);
    EXPECT_EQ(Take(), (CallLog{"Parent.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"}));
    EXPECT_TRUE(grandchild->ActiveSelf());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_FALSE(grandchild->GetComponent<Recorder>()->IsActiveAndEnabled());
    Frame();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (CallLog{"Parent.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"}));
    EXPECT_FALSE(off->ActiveInHierarchy());
    Frame();
    EXPECT_EQ(Take(), (CallLog{"Parent.FixedUpdate", "Child.FixedUpdate", "Grandchild.FixedUpdate", "Parent.Update",
                               "Child.Update", "Grandchild.Update", "Parent.LateUpdate", "Child.LateUpdate",
                               "Grandchild.LateUpdate"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisablesAndBack) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* go = CreateRecorded("A");
    Take();

    go->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_EQ(Take(), (CallLog{"A.OnDisable"}));
    go->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (CallLog{"A.OnEnable"}));
}

TEST_F(LifecycleTest, BehavioursLeavingAPassMidwayDoNotMakeItSkipTheirNeighbours) {
    Recorder* a = Record(GameObject::Create("A"));
    GameObject::Create("Q1")->AddComponent<Quiet>();
    Recorder* b = Record(GameObject::Create("B"));
    GameObject::Create("Q2")->AddComponent<Quiet>();
    Recorder* c = Record(GameObject::Create("C"));
    Record(GameObject::Create("D"));
    Frame();  // the quiet ones leave every pass here, in the middle of the list
    Take();

    b->onUpdate = [](Recorder& self) { self.SetEnabled(false); };
    c->onUpdate = [a](Recorder&) { a->SetEnabled(false); };
    Engine::World::RunUpdate();
    EXPECT_EQ(Take(), (CallLog{"A.Update", "B.Update", "B.OnDisable", "C.Update", "A.OnDisable", "D.Update"}));
    Engine::World::RunUpdate();
    EXPECT_EQ(Take(), (CallLog{"C.Update", "D.Update"}));
}

class ThrowingCallbackTest : public CoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThrowingCallbackTest, IsLoggedAndTheOtherBehavioursCarryOn) {
    const std::string callback = GetParam();
    Engine::LogCapture capture;
    GameObject* go;
    GameObject* other;
    {
        // So the thrower is armed before its Awake
        World::ConstructionScope scope;
        go = GameObject::Create("Thrower");
        Record(go)->throwIn = callback;
        Record(go, "Sibling");
        other = CreateRecorded("Other");
    }
    Frame();
    Engine::Object::Destroy(go);
    Engine::Object::Destroy(other);
    World::EndFrame();

    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Exception in " + callback + " of \"Thrower\""));
    const CallLog full{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"};
    CallLog sibling, others, thrower;
    for (const std::string& line : log) {
        if (line.starts_with("Sibling.")) sibling.push_back(line.substr(8));
        if (line.starts_with("Other.")) others.push_back(line.substr(6));
        if (line.starts_with("Thrower.")) thrower.push_back(line.substr(8));
    }
    EXPECT_EQ(sibling, full);
    EXPECT_EQ(others, full);
    EXPECT_EQ(thrower, full) << "the thrower's own later callbacks still run";
}

INSTANTIATE_TEST_SUITE_P(Callbacks, ThrowingCallbackTest,
                         ::testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                           "OnDisable", "OnDestroy"));

TEST_F(LifecycleTest, CallbackThrowingSomethingOtherThanAnExceptionIsContainedToo) {
    Engine::LogCapture capture;
    Recorder* thrower = Record(GameObject::Create("Thrower"));
    thrower->onUpdate = [](Recorder&) { throw 42; };
    Record(GameObject::Create("Next"));
    Frame();
    Take();

    Engine::World::RunUpdate();
    EXPECT_EQ(Take(), (CallLog{"Thrower.Update", "Next.Update"}));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Update of \"Thrower\""));
}

TEST_F(LifecycleTest, ConstructionScopeDefersCallbacksToItsCloseInCreationOrder) {
    GameObject* existing = GameObject::Create("Existing");
    {
        World::ConstructionScope scope;
        GameObject* root = GameObject::Create("Root");
        Record(root, "R1");
        Record(root, "R2");
        CreateRecorded("Child", root->GetTransform());
        CreateRecorded("Second");
        Record(existing);
        Record(GameObject::Create("Disabled"), {}, /*enabled=*/false);
        EXPECT_TRUE(Take().empty());
    }
    EXPECT_EQ(Take(), (CallLog{"R1.Awake", "R1.OnEnable", "R2.Awake", "R2.OnEnable", "Child.Awake", "Child.OnEnable",
                               "Second.Awake", "Second.OnEnable", "Existing.Awake", "Existing.OnEnable",
                               "Disabled.Awake"}));
}

TEST_F(LifecycleTest, NestedConstructionScopesRunCallbacksWhenTheOutermostCloses) {
    {
        World::ConstructionScope outer;
        CreateRecorded("Outer");
        {
            World::ConstructionScope inner;
            CreateRecorded("Inner");
        }
        EXPECT_TRUE(Take().empty());
    }
    EXPECT_EQ(Take(), (CallLog{"Outer.Awake", "Outer.OnEnable", "Inner.Awake", "Inner.OnEnable"}));
}

TEST_F(LifecycleTest, CancelledConstructionScopeLeavesNothingAndCallsNothing) {
    GameObject* existing = GameObject::Create("Existing");
    const size_t before = World::GameObjectCount();
    Engine::Handle<GameObject> root, child;
    Engine::Handle<Recorder> added;
    {
        World::ConstructionScope scope;
        root = GameObject::Create("Root");
        Record(root.Get());
        child = CreateRecorded("Child", root->GetTransform());
        CreateRecorded("Under", existing->GetTransform());
        added = Record(existing);
        scope.Cancel();
    }
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_FALSE(added);
    EXPECT_EQ(World::GameObjectCount(), before);
    EXPECT_EQ(existing->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(existing->Components().size(), 1u);
    EXPECT_EQ(World::ActiveScene()->RootObjects(), std::vector<GameObject*>{existing});
    Frame();
    World::Reset();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ConstructionScopeDefersOnlyWhatItCreated) {
    GameObject* existing = CreateRecorded("Existing");
    GameObject* holder = GameObject::Create("Holder");
    Frame();
    Take();
    {
        World::ConstructionScope scope;
        // Hierarchy changes to objects from before the scope take effect at once
        existing->SetActive(false);
        EXPECT_EQ(Take(), (CallLog{"Existing.OnDisable"}));

        // A template that reparents what it built and then applies its enabled flags
        GameObject* built = GameObject::Create("Built");
        built->GetTransform()->SetParent(holder->GetTransform(), false);
        Record(built)->SetEnabled(false);
        Record(holder)->SetEnabled(false);
        EXPECT_TRUE(Take().empty());
    }
    EXPECT_EQ(Take(), (CallLog{"Built.Awake", "Holder.Awake"}));
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentQueriesFollowTheHierarchyAndSkipInactiveObjectsUnlessAsked) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", root->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", hidden->GetTransform());
    Recorder* deep = Record(leaf, "Deep");
    Recorder* visible = Record(GameObject::Create("Visible", root->GetTransform()), "Visible");
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), visible);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(/*includeInactive=*/true), deep);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{deep, visible}));
    EXPECT_EQ(leaf->GetComponentInParent<Engine::Transform>(), leaf->GetTransform());
    EXPECT_EQ(deep->GetComponentInParent<Quiet>(), nullptr);
    root->AddComponent<Quiet>();
    EXPECT_EQ(deep->GetComponentInParent<Quiet>(), root->GetComponent<Quiet>());
}

}  // namespace
}  // namespace CoreTests
