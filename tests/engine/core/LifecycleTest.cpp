#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Assert.h"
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

INSTANTIATE_TEST_SUITE_P(Passes, SpawnDuringPassTest,
                         ::testing::Values(
                             // Spawned in Update: nothing per frame until the next frame's start pass
                             SpawnCase{"Update",
                                       {"Spawner.FixedUpdate", "Spawner.Update", "Spawned.Awake", "Spawned.OnEnable",
                                        "Spawner.LateUpdate"},
                                       {"Spawned.Start", "Spawner.FixedUpdate", "Spawned.FixedUpdate", "Spawner.Update",
                                        "Spawned.Update", "Spawner.LateUpdate", "Spawned.LateUpdate"}},
                             // Spawned in a fixed step: started before this frame's Update
                             SpawnCase{"FixedUpdate",
                                       {"Spawner.FixedUpdate", "Spawned.Awake", "Spawned.OnEnable", "Spawned.Start",
                                        "Spawner.Update", "Spawned.Update", "Spawner.LateUpdate", "Spawned.LateUpdate"},
                                       {"Spawner.FixedUpdate", "Spawned.FixedUpdate", "Spawner.Update",
                                        "Spawned.Update", "Spawner.LateUpdate", "Spawned.LateUpdate"}}),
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
    EXPECT_EQ(Take(),
              (CallLog{"R1.Awake", "R1.OnEnable", "R2.Awake", "R2.OnEnable", "Child.Awake", "Child.OnEnable",
                       "Second.Awake", "Second.OnEnable", "Existing.Awake", "Existing.OnEnable", "Disabled.Awake"}));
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

// Reads a call log as it grows and reports every call that breaks a behaviour's lifecycle
class LifecycleChecker {
public:
    void Read(const CallLog& log) {
        for (; m_read < log.size(); ++m_read) Check(log[m_read]);
    }
    // As the calls so far have told the behaviour
    bool Enabled(const std::string& who) const {
        auto it = m_states.find(who);
        return it != m_states.end() && it->second.enabled;
    }
    void ExpectAllDestroyed() {
        for (const auto& [who, state] : m_states)
            if (state.awoken && !state.destroyed) errors.push_back(who + " was never destroyed");
    }
    std::vector<std::string> errors;

private:
    struct State {
        bool awoken = false, enabled = false, started = false, destroyed = false;
    };
    void Check(const std::string& line) {
        const size_t dot = line.rfind('.');
        const std::string call = line.substr(dot + 1);
        State& s = m_states[line.substr(0, dot)];
        auto fail = [&](const char* why) { errors.push_back(line + ": " + why); };
        const bool perFrame = call == "FixedUpdate" || call == "Update" || call == "LateUpdate";
        if (s.destroyed) fail("after OnDestroy");
        if (call != "Awake" && !s.awoken) fail("before Awake");
        if (call == "Awake" && s.awoken) fail("second Awake");
        if (call == "OnEnable" && s.enabled) fail("enabled twice");
        if (call == "OnDisable" && !s.enabled) fail("disabled while disabled");
        if (call == "Start" && (s.started || !s.enabled)) fail("second Start, or Start while disabled");
        if (perFrame && (!s.started || !s.enabled)) fail("per-frame call before Start or while disabled");
        if (call == "OnDestroy" && s.enabled) fail("destroyed while enabled");
        s.awoken |= call == "Awake";
        s.started |= call == "Start";
        s.destroyed |= call == "OnDestroy";
        if (call == "OnEnable" || call == "OnDisable") s.enabled = call == "OnEnable";
    }
    std::map<std::string, State> m_states;
    size_t m_read = 0;
};

// Whatever the game does, and from whichever callback, each behaviour sees Awake, then
// OnEnable/OnDisable in turn, Start once while enabled, per-frame calls only after Start
// while enabled, and finally OnDestroy: never anything after it, never twice
TEST_F(LifecycleTest, RandomOperationsKeepEveryLifecycleInOrder) {
    Engine::AssertRecorder asserts;  // refused reparenting during teardown is part of the walk
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        World::Reset();
        log.clear();
        std::mt19937 rng(seed);
        auto chance = [&](unsigned in) { return rng() % in == 0; };
        std::vector<Engine::Handle<GameObject>> objects;
        int made = 0;
        auto pick = [&]() -> GameObject* { return objects.empty() ? nullptr : objects[rng() % objects.size()].Get(); };

        std::function<void(bool fromCallback)> act;
        const Recorder::Hook meddle = [&](Recorder&) {
            if (chance(4)) act(true);
        };
        auto create = [&](Engine::Transform* parent) {
            GameObject* go = GameObject::Create("O" + std::to_string(made++), parent);
            objects.emplace_back(go);
            for (unsigned i = rng() % 3; i > 0; --i) {
                Recorder* r = Record(go, go->Name() + "#" + std::to_string(i), !chance(4));
                r->onEnable = r->onStart = r->onUpdate = r->onDisable = r->onDestroy = meddle;
            }
        };
        act = [&](bool fromCallback) {
            GameObject* go = pick();
            GameObject* second = pick();
            Engine::Transform* other = second ? second->GetTransform() : nullptr;
            std::vector<Recorder*> recorders = go ? go->GetComponents<Recorder>() : std::vector<Recorder*>{};
            switch (rng() % 11) {
                case 0: create(chance(2) ? other : nullptr); break;
                case 1:
                    if (go) Engine::Object::Destroy(go, chance(3) ? 0.05f : 0.0f);
                    break;
                case 2:
                    if (!recorders.empty()) Engine::Object::Destroy(recorders[rng() % recorders.size()]);
                    break;
                case 3:
                    if (go) go->SetActive(chance(2));
                    break;
                case 4:
                    if (!recorders.empty()) recorders[rng() % recorders.size()]->SetEnabled(chance(2));
                    break;
                case 5:
                    if (go && !(other && other->IsChildOf(go->GetTransform())))
                        go->GetTransform()->SetParent(other, chance(2));
                    break;
                case 6:
                    if (go && !go->GetTransform()->Parent()) Engine::Object::DontDestroyOnLoad(go);
                    break;
                case 7:
                    if (!fromCallback) World::LoadScene(int(rng() % 2));
                    break;
                case 8: {
                    World::ConstructionScope scope;
                    create(go ? go->GetTransform() : nullptr);
                    if (chance(2)) act(true);  // what was there before the scope must not wait for it
                    create(nullptr);
                    if (chance(3)) scope.Cancel();
                    break;
                }
                default: create(nullptr); break;
            }
        };
        World::RegisterScene("A", [&](Engine::Scene&) { create(nullptr); });
        World::RegisterScene("B", [&](Engine::Scene&) {});

        LifecycleChecker checker;
        for (int step = 0; step < 300; ++step) {
            act(false);
            if (chance(3)) Frame();
            checker.Read(log);
            std::erase_if(objects, [](const auto& handle) { return !handle; });
            // And the calls agree with the flags: nothing is left enabled on an inactive object
            for (auto& handle : objects)
                for (Recorder* r : handle->GetComponents<Recorder>()) {
                    const bool expected = r->Enabled() && handle->ActiveInHierarchy();
                    if (!handle->IsDestroying() && checker.Enabled(r->Label()) != expected)
                        checker.errors.push_back(r->Label() + " enabled state out of step at step " +
                                                 std::to_string(step));
                }
            if (!checker.errors.empty()) break;
        }
        for (auto& handle : objects)
            for (Recorder* r : handle->GetComponents<Recorder>()) r->ClearHooks();
        World::Reset();
        checker.Read(log);
        checker.ExpectAllDestroyed();
        EXPECT_TRUE(checker.errors.empty()) << testing::PrintToString(checker.errors);
        EXPECT_EQ(World::GameObjectCount(), 0u);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace CoreTests
