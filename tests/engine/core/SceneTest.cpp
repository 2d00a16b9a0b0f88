#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Assert.h"
#include "engine/platform/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace CoreTests {
namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Object;
using Engine::Scene;
using Engine::World;
using Names = std::vector<std::string>;

class SceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        World::RegisterScene("Menu", [this](Scene&) { CreateRecorded("Title"); });
        World::RegisterScene("Level", [this](Scene&) {
            GameObject* ground = CreateRecorded("Ground");
            GameObject::Create("Rock", ground->GetTransform());
        });
    }

    static Names RootNames(const Scene* scene) {
        Names names;
        for (GameObject* go : scene->RootObjects()) names.push_back(go->Name());
        return names;
    }
};

TEST_F(SceneTest, LoadReplacesTheLoadedScenesAtTheEndOfTheFrame) {
    Scene* main = World::ActiveScene();
    Handle<GameObject> old = CreateRecorded("Old");
    Handle<GameObject> extra = GameObject::Create("Extra");
    World::SetActiveScene(World::CreateScene("Additive"));
    CreateRecorded("Other");
    Take();

    ASSERT_TRUE(World::LoadScene("Level"));
    EXPECT_EQ(World::ActiveScene()->Name(), "Additive");
    EXPECT_TRUE(old);
    EXPECT_TRUE(Take().empty());

    World::EndFrame();
    EXPECT_EQ(Take(), (CallLog{"Old.OnDisable", "Old.OnDestroy", "Other.OnDisable", "Other.OnDestroy", "Ground.Awake",
                               "Ground.OnEnable"}));
    EXPECT_FALSE(old);
    EXPECT_FALSE(extra);
    Scene* level = World::ActiveScene();
    EXPECT_NE(level, main);
    EXPECT_EQ(level->Name(), "Level");
    EXPECT_EQ(level->BuildIndex(), 1);
    EXPECT_EQ(World::LoadedScenes(), std::vector<Scene*>{level});
    EXPECT_EQ(RootNames(level), Names{"Ground"});
    EXPECT_EQ(World::GameObjectCount(), 2u);

    ASSERT_TRUE(World::LoadScene(0));
    World::EndFrame();
    EXPECT_EQ(World::ActiveScene()->Name(), "Menu");
    EXPECT_EQ(World::ActiveScene()->BuildIndex(), 0);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
    Engine::LogCapture capture;
    Scene* main = World::ActiveScene();
    EXPECT_FALSE(World::LoadScene("Nowhere"));
    EXPECT_FALSE(World::LoadScene(2));
    EXPECT_FALSE(World::LoadScene(-1));
    World::EndFrame();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 3u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(World::ActiveScene(), main);
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
    GameObject* player = CreateRecorded("Player");
    GameObject* sword = CreateRecorded("Sword", player->GetTransform());
    GameObject* music = GameObject::Create("Music");
    Recorder* musicRecorder = Record(music);
    Object::DontDestroyOnLoad(player);
    Object::DontDestroyOnLoad(musicRecorder);
    Object::DontDestroyOnLoad(player);
    CreateRecorded("Enemy");
    Take();

    Scene* kept = World::DontDestroyOnLoadScene();
    EXPECT_EQ(player->GetScene(), kept);
    EXPECT_EQ(sword->GetScene(), kept);
    EXPECT_EQ(RootNames(kept), (Names{"Player", "Music"}));
    EXPECT_NE(World::ActiveScene(), kept);
    EXPECT_FALSE(World::SetActiveScene(kept)) << "the kept-objects scene is never the active one";

    for (const char* scene : {"Level", "Menu"}) {
        World::LoadScene(scene);
        World::EndFrame();
    }
    const CallLog calls = Take();
    for (const char* name : {"Player", "Sword", "Music"})
        EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [&](const std::string& line) {
            return line.starts_with(name);
        })) << name;
    EXPECT_EQ(RootNames(kept), (Names{"Player", "Music"}));
    EXPECT_EQ(GameObject::Find("Sword"), sword);
    EXPECT_EQ(GameObject::Find("Enemy"), nullptr);
    EXPECT_EQ(GameObject::Find("Title")->GetScene(), World::ActiveScene());

    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Sword.Update"), 1);
}

TEST_F(SceneTest, OnlyRootObjectsCanBeKeptAcrossLoads) {
    Engine::LogCapture capture;
    GameObject* holder = GameObject::Create("Holder");
    Handle<GameObject> child = GameObject::Create("Child", holder->GetTransform());
    Object::DontDestroyOnLoad(child.Get());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "DontDestroyOnLoad only works for root objects: \"Child\""));
    EXPECT_EQ(child->GetScene(), World::ActiveScene());

    World::LoadScene("Level");
    World::EndFrame();
    EXPECT_FALSE(child);
}

TEST_F(SceneTest, ParentingMovesAnObjectIntoItsParentsScene) {
    GameObject* player = GameObject::Create("Player");
    Object::DontDestroyOnLoad(player);
    Handle<GameObject> trophy = GameObject::Create("Trophy");
    Handle<GameObject> spawned = GameObject::Create("Spawned", player->GetTransform());
    Handle<GameObject> badge = GameObject::Create("Badge", player->GetTransform());
    trophy->GetTransform()->SetParent(player->GetTransform());
    EXPECT_EQ(trophy->GetScene(), World::DontDestroyOnLoadScene());
    EXPECT_EQ(spawned->GetScene(), World::DontDestroyOnLoadScene());
    badge->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(badge->GetScene(), World::DontDestroyOnLoadScene()) << "unparenting keeps the object's scene";

    // Back under an object of a loaded scene, it goes with that scene
    GameObject* level = GameObject::Create("Level");
    spawned->GetTransform()->SetParent(level->GetTransform());
    EXPECT_EQ(spawned->GetScene(), World::ActiveScene());

    World::LoadScene("Menu");
    World::EndFrame();
    EXPECT_TRUE(trophy);
    EXPECT_TRUE(badge);
    EXPECT_FALSE(spawned);
}

TEST_F(SceneTest, ActiveSceneNoticeCarriesThePreviousAndTheNextScene) {
    std::vector<std::pair<std::string, std::string>> notices;
    bool builtBeforeNotice = false;
    int id = World::AddActiveSceneChangedListener([&](Scene* previous, Scene* next) {
        notices.emplace_back(previous->Name(), next->Name());
        builtBeforeNotice = GameObject::Find("Ground") != nullptr;
    });

    World::LoadScene("Level");
    EXPECT_TRUE(notices.empty());
    World::EndFrame();
    EXPECT_TRUE(builtBeforeNotice);
    Scene* extra = World::CreateScene("Extra");
    EXPECT_TRUE(World::SetActiveScene(extra));
    EXPECT_TRUE(World::SetActiveScene(extra));
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, std::string>>{{"Main", "Level"}, {"Level", "Extra"}}));

    World::RemoveActiveSceneChangedListener(id);
    World::LoadScene("Menu");
    World::EndFrame();
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(SceneTest, ObjectsSpawnedWhileASceneUnloadsGoWithIt) {
    Handle<GameObject> debris;
    Recorder* dying = Record(GameObject::Create("Dying"));
    dying->onDestroy = [&](Recorder&) { debris = CreateRecorded("Debris"); };
    Take();

    World::LoadScene("Level");
    World::EndFrame();
    EXPECT_FALSE(debris);
    EXPECT_EQ(Take(), (CallLog{"Dying.OnDisable", "Dying.OnDestroy", "Debris.Awake", "Debris.OnEnable",
                               "Debris.OnDisable", "Debris.OnDestroy", "Ground.Awake", "Ground.OnEnable"}));
    const std::vector<Scene*> loaded = World::LoadedScenes();
    World::ForEachGameObject([&](GameObject& go) {
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), go.GetScene()), loaded.end()) << go.Name();
    });
    EXPECT_EQ(World::GameObjectCount(), 2u);
}

TEST_F(SceneTest, DestructionAskedForDuringALoadTakesEffectInThatEndFrame) {
    // The usual duplicate-singleton guard: the new scene's copy destroys itself in Awake
    World::RegisterScene("Duplicate", [this](Scene&) {
        World::ConstructionScope scope;
        Record(GameObject::Create("Copy"))->onAwake = [](Recorder& self) { Object::Destroy(self.GetGameObject()); };
    });
    Handle<GameObject> kept = CreateRecorded("Kept");
    Object::DontDestroyOnLoad(kept.Get());
    Record(GameObject::Create("Level"))->onDestroy = [&](Recorder&) { Object::Destroy(kept.Get()); };
    Take();

    World::LoadScene("Duplicate");
    World::EndFrame();
    EXPECT_FALSE(kept);
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(World::GameObjectCount(), 0u);
    Frame();
    EXPECT_EQ(Take(), (CallLog{"Level.OnDisable", "Level.OnDestroy", "Copy.Awake", "Copy.OnEnable", "Kept.OnDisable",
                               "Kept.OnDestroy", "Copy.OnDisable", "Copy.OnDestroy"}));
}

TEST_F(SceneTest, FindLooksAtActiveObjectsInEveryLoadedScene) {
    GameObject* kept = GameObject::Create("Kept");
    kept->SetTag("Player");
    Object::DontDestroyOnLoad(kept);
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetTag("Enemy");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetTag("Enemy");
    hidden->SetActive(false);
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->SetTag("Enemy");
    Object::Destroy(doomed);

    EXPECT_EQ(GameObject::Find("Kept"), kept);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), kept);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), std::vector<GameObject*>{enemy});
    EXPECT_TRUE(enemy->CompareTag("Enemy"));
    EXPECT_EQ(GameObject::Create("Plain")->Tag(), "Untagged");
}

TEST_F(SceneTest, LayersHaveBuiltInNamesAndMasks) {
    Engine::AssertRecorder asserts;
    Engine::LogCapture capture;
    EXPECT_EQ(Engine::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Engine::Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Engine::Layers::NameToLayer("Enemy"), -1);
    EXPECT_EQ(Engine::Layers::LayerToName(4), "Water");
    EXPECT_EQ(Engine::Layers::LayerToName(3), "");
    EXPECT_EQ(Engine::Layers::LayerToName(32), "");

    Engine::Layers::SetName(31, "Enemy");
    EXPECT_EQ(Engine::Layers::GetMask({"Enemy", "UI", "Nothing"}), (1u << 31) | (1u << 5));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Nothing"));

    GameObject* go = GameObject::Create("A");
    go->SetLayer(31);
    go->SetLayer(32);
    go->SetLayer(-1);
    EXPECT_EQ(go->Layer(), 31);
    EXPECT_EQ(asserts.Count(), 2);

    Engine::Layers::Reset();
    EXPECT_EQ(Engine::Layers::NameToLayer("Enemy"), -1);
}

}  // namespace
}  // namespace CoreTests
