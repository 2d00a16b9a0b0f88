#include "flow/levels/LevelPrefabLoader.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/IEventListener.h"
#include "core/events/LevelEvents.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "tests/flow/LevelFixture.h"

namespace FlowTests {
namespace {

using BaseEvents::LoadingLevelEvent;
using Game::Levels::LevelData;
using Game::Levels::LevelPrefabLoader;

// What the world looked like at each LoadingLevelEvent
struct Seen {
    int index;
    bool loaded;
    std::string placedName;  // the loader's current level then, "" for none
    bool previousAlive;      // the level placed before the load began
    bool previousDestroying;
    int awakeCount;
};

class LoadingListener : public Helpers::IEventListener {
public:
    void Register() { Helpers::EventManager::AddListener(this, LoadingLevelEvent::ID); }
    ~LoadingListener() override { Helpers::EventManager::RemoveListener(this, LoadingLevelEvent::ID); }

    void OnEvent(const BaseEvents::BaseEvent& baseEvent) override {
        const auto& e = baseEvent.As<LoadingLevelEvent>();
        Engine::GameObject* placed = loader ? loader->CurrentLevel() : nullptr;
        seen.push_back({e.newSceneIndex, e.newSceneLoaded, placed ? placed->Name() : "", bool(previous),
                        previous && previous->IsDestroying(), AwakeCounter::count});
    }

    LevelPrefabLoader* loader = nullptr;
    Engine::Handle<Engine::GameObject> previous;
    std::vector<Seen> seen;
};

class LevelPrefabLoaderTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        listener.Register();
    }

    // A loader on the game manager's object, with one level template per name
    LevelPrefabLoader* MakeLoader(const std::vector<std::string>& names) {
        std::vector<LevelData> list;
        for (const std::string& name : names) {
            WriteLevel("levels/" + name);
            list.emplace_back(name, -1, 0);
        }
        Mount();
        Engine::GameObject* manager = Engine::GameObject::Create("GameManager");
        LevelPrefabLoader* loader = manager->AddComponent<LevelPrefabLoader>();
        loader->Init(list);
        listener.loader = loader;
        return loader;
    }

    LoadingListener listener;
};

TEST_F(LevelPrefabLoaderTest, AnnouncesBeforeRemovingTheOldLevelAndAfterPlacingTheNewOne) {
    LevelPrefabLoader* loader = MakeLoader({"Level1", "Level2_Bonus"});
    RunUntilDone(loader->Load(0));
    ASSERT_TRUE(loader->IsLevelLoaded());
    listener.previous = loader->CurrentLevel();
    listener.seen.clear();

    Engine::Task<void> load = loader->Load(1);
    EXPECT_FALSE(loader->IsLevelLoaded());
    ASSERT_EQ(listener.seen.size(), 1u);  // delivered inside the call
    EXPECT_EQ(listener.seen[0].index, 1);
    EXPECT_FALSE(listener.seen[0].loaded);
    EXPECT_TRUE(listener.seen[0].previousAlive);
    EXPECT_FALSE(listener.seen[0].previousDestroying);  // not even asked to go yet
    EXPECT_TRUE(listener.previous->IsDestroying());

    RunUntilDone(load);
    EXPECT_FALSE(load.IsFaulted());
    ASSERT_EQ(listener.seen.size(), 2u);
    const Seen& placed = listener.seen[1];
    EXPECT_EQ(placed.index, 1);
    EXPECT_TRUE(placed.loaded);
    EXPECT_EQ(placed.placedName, "Level2_Bonus");
    EXPECT_FALSE(placed.previousAlive);
    EXPECT_EQ(placed.awakeCount, 2);  // the new level's creation step ran first
    EXPECT_TRUE(loader->IsLevelLoaded());
    EXPECT_EQ(Engine::GameObject::Find("Level1"), nullptr);
}

TEST_F(LevelPrefabLoaderTest, ANegativeIndexLoadsTheFirstLevel) {
    LevelPrefabLoader* loader = MakeLoader({"Level1", "Level2"});
    RunUntilDone(loader->Load(-3));
    ASSERT_EQ(listener.seen.size(), 2u);
    EXPECT_EQ(listener.seen[0].index, 0);
    EXPECT_EQ(listener.seen[1].index, 0);
    EXPECT_EQ(loader->CurrentLevel()->Name(), "Level1");
}

TEST_F(LevelPrefabLoaderTest, TheLevelCountPicksAnEntryModuloTheList) {
    std::vector<std::string> names;
    for (int i = 1; i <= 25; ++i) names.push_back("Level" + std::to_string(i));
    LevelPrefabLoader* loader = MakeLoader(names);
    ASSERT_EQ(loader->LevelsCount(), 25);
    const int levelCount = 57;
    RunUntilDone(loader->Load(levelCount % loader->LevelsCount()));
    EXPECT_EQ(listener.seen.back().index, 7);
    EXPECT_EQ(loader->CurrentLevel()->Name(), "Level8");
}

struct BrokenLevel {
    const char* name;
    const char* text;  // nullptr: no file at all
};

void PrintTo(const BrokenLevel& level, std::ostream* os) { *os << level.name; }

class FailedLoadTest : public LevelPrefabLoaderTest, public ::testing::WithParamInterface<BrokenLevel> {};

TEST_P(FailedLoadTest, IsLoggedAndLeavesNoLevel) {
    const BrokenLevel& broken = GetParam();
    if (broken.text) Write("levels/" + std::string(broken.name) + ".json", broken.text);
    LevelPrefabLoader* loader = MakeLoader({"Level1"});
    loader->Init({LevelData("Level1", -1, 0), LevelData(broken.name, -1, 0)});
    RunUntilDone(loader->Load(0));
    listener.seen.clear();

    Engine::LogCapture log;
    Engine::Task<void> load = loader->Load(1);
    RunUntilDone(load);
    EXPECT_FALSE(load.IsFaulted());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "levels/" + std::string(broken.name)));
    EXPECT_FALSE(loader->IsLevelLoaded());
    EXPECT_EQ(loader->CurrentLevel(), nullptr);
    EXPECT_EQ(listener.seen.size(), 1u);  // only the announcement

    // The game goes on, and the next load works
    for (int i = 0; i < 5; ++i) loop->RunFrame();
    RunUntilDone(loader->Load(0));
    EXPECT_TRUE(loader->IsLevelLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FailedLoadTest,
    ::testing::Values(
        BrokenLevel{"Missing", nullptr}, BrokenLevel{"Garbled", "{\"kind\": \"template\", \"root\": "},
        BrokenLevel{"UnknownPart",
                    R"({"kind": "template", "root": {"name": "UnknownPart", "components": [{"type": "Nope"}]}})"}),
    [](const ::testing::TestParamInfo<BrokenLevel>& info) { return std::string(info.param.name); });

TEST_F(LevelPrefabLoaderTest, AnIndexPastTheListEndsTheTaskWithTheError) {
    LevelPrefabLoader* loader = MakeLoader({"Level1"});
    Engine::Task<void> load = loader->Load(1);
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_THROW(load.Result(), std::out_of_range);
    EXPECT_EQ(listener.seen.size(), 1u);
}

TEST_F(LevelPrefabLoaderTest, ANewerLoadSupersedesOneStillLoading) {
    LevelPrefabLoader* loader = MakeLoader({"Level1", "Level2"});
    Engine::Task<void> first = loader->Load(0);
    Engine::Task<void> second = loader->Load(1);
    RunUntilDone(first);
    RunUntilDone(second);
    for (int i = 0; i < 3; ++i) loop->RunFrame();
    EXPECT_EQ(Engine::GameObject::Find("Level1"), nullptr);
    ASSERT_NE(Engine::GameObject::Find("Level2"), nullptr);
    EXPECT_EQ(loader->CurrentLevel()->Name(), "Level2");
    ASSERT_EQ(listener.seen.size(), 3u);
    EXPECT_EQ(listener.seen[2].index, 1);
    EXPECT_TRUE(listener.seen[2].loaded);
}

TEST_F(LevelPrefabLoaderTest, ALoaderDestroyedWhileLoadingPlacesNothing) {
    LevelPrefabLoader* loader = MakeLoader({"Level1"});
    listener.loader = nullptr;
    Engine::Task<void> load = loader->Load(0);
    Engine::Object::Destroy(loader->GetGameObject());
    RunUntilDone(load);
    EXPECT_EQ(Engine::GameObject::Find("Level1"), nullptr);
    EXPECT_EQ(listener.seen.size(), 1u);
}

TEST_F(LevelPrefabLoaderTest, ANewListRemovesThePlacedLevel) {
    LevelPrefabLoader* loader = MakeLoader({"Level1"});
    RunUntilDone(loader->Load(0));
    Engine::Handle<Engine::GameObject> placed(loader->CurrentLevel());
    loader->SetScenePrefabsArray({LevelData("Level1", -1, 0), LevelData("Level1", 0, 2)});
    EXPECT_EQ(loader->CurrentLevel(), nullptr);
    EXPECT_EQ(loader->LevelsCount(), 2);
    loop->RunFrame();
    EXPECT_FALSE(placed);
}

// Restarting awaits the load: the caller resumes once the new level is there
TEST_F(LevelPrefabLoaderTest, CallersCanAwaitTheLoad) {
    LevelPrefabLoader* loader = MakeLoader({"Level1"});
    std::string seenAfterAwait;
    auto restart = [&]() -> Engine::Task<void> {
        co_await loader->Load(0);
        seenAfterAwait = loader->CurrentLevel() ? loader->CurrentLevel()->Name() : "none";
    };
    Engine::Task<void> restarting = restart();
    EXPECT_TRUE(seenAfterAwait.empty());
    RunUntilDone(restarting);
    EXPECT_EQ(seenAfterAwait, "Level1");
}

}  // namespace
}  // namespace FlowTests
