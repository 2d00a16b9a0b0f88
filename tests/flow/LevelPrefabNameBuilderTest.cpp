#include "flow/levels/LevelPrefabNameBuilder.h"

#include <string>

#include "engine/assets/DataReport.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "tests/flow/LevelFixture.h"

namespace FlowTests {
namespace {

using Game::Levels::LevelFeature;
using Game::Levels::LevelPrefabNameBuilder;

// Stand-ins for the components that make up each feature
class KeyPickup : public Engine::Behaviour {};
class TrySkinTrigger : public Engine::Behaviour {};
class WeaponChoice : public Engine::Behaviour {};
class BossEnemy : public Engine::Behaviour {
public:
    bool awoken = false;

protected:
    void Awake() override { awoken = true; }
};

template <class T>
LevelPrefabNameBuilder::Probe Contains() {
    return [](const Engine::GameObject& root) { return root.GetComponentInChildren<T>(true) != nullptr; };
}

class LevelPrefabNameBuilderTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Engine::TypeRegistry::RegisterComponent<KeyPickup>("KeyPickup");
        Engine::TypeRegistry::RegisterComponent<TrySkinTrigger>("TrySkinTrigger");
        Engine::TypeRegistry::RegisterComponent<WeaponChoice>("WeaponChoice");
        Engine::TypeRegistry::RegisterComponent<BossEnemy>("BossEnemy");
        // Registered out of order: the suffixes keep theirs
        LevelPrefabNameBuilder::SetFeatureProbe(LevelFeature::Boss, Contains<BossEnemy>());
        LevelPrefabNameBuilder::SetFeatureProbe(LevelFeature::Key, Contains<KeyPickup>());
        LevelPrefabNameBuilder::SetFeatureProbe(LevelFeature::Ability, Contains<WeaponChoice>());
        LevelPrefabNameBuilder::SetFeatureProbe(LevelFeature::TrySkin, Contains<TrySkinTrigger>());
    }

    // A level template whose root holds `rootComponents` and whose one child holds `childComponents`
    static std::shared_ptr<Engine::Template> Level(const std::string& rootComponents,
                                                   const std::string& childComponents, bool childActive = true) {
        std::string text = R"({"kind": "template", "root": {"name": "Draft", "components": [)" + rootComponents +
                           R"(], "children": [{"name": "Stuff", "active": )" + (childActive ? "true" : "false") +
                           R"(, "components": [)" + childComponents + "]}]}}";
        Engine::DataReport report;
        auto tpl = Engine::Template::FromJson("levels/Draft", "levels/Draft.json", Engine::Json::parse(text), report);
        EXPECT_TRUE(report.Ok()) << report.ToString();
        return tpl;
    }
};

TEST_F(LevelPrefabNameBuilderTest, SuffixesFollowTheFeaturesInAFixedOrder) {
    const std::string manager = R"({"type": "ScenePrefabBase"})";
    struct Case {
        int number;
        std::string root, child;
        const char* expected;
    };
    const Case cases[] = {
        {3, manager, "", "Level3"},
        {12, manager, R"({"type": "BossEnemy"}, {"type": "KeyPickup"})", "Level12_Key_Boss"},
        {7, manager + R"(, {"type": "BonusLevel"})", "", "Level7_Bonus"},
        {5, manager + R"(, {"type": "BonusLevel"}, {"type": "WeaponChoice"})",
         R"({"type": "BossEnemy"}, {"type": "TrySkinTrigger"}, {"type": "KeyPickup"})",
         "Level5_Key_TrySkin_Ability_Boss_Bonus"},
        // Without a level manager the features do not count
        {4, R"({"type": "BonusLevel"})", R"({"type": "KeyPickup"})", "Level4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelPrefabNameBuilder::CreateLevelPrefabName(c.number, *Level(c.root, c.child)), c.expected);
}

// Without the stand-in probe, the level manager's own weapon list marks an ability level
TEST_F(LevelPrefabNameBuilderTest, WeaponOptionsOnTheLevelManagerMakeAnAbilityLevel) {
    LevelPrefabNameBuilder::ResetProbes();
    auto withWeapons =
        Level(R"({"type": "LevelManager", "fields": {"m_weaponOptions": [{"type": "ThrowingKnife"}]}})", "");
    auto without = Level(R"({"type": "LevelManager"})", "");
    EXPECT_EQ(LevelPrefabNameBuilder::CreateLevelPrefabName(6, *withWeapons), "Level6_Ability");
    EXPECT_EQ(LevelPrefabNameBuilder::CreateLevelPrefabName(6, *without), "Level6");
}

TEST_F(LevelPrefabNameBuilderTest, ProbesSeeInactiveObjects) {
    auto level = Level(R"({"type": "ScenePrefabBase"})", R"({"type": "KeyPickup"})", false);
    EXPECT_EQ(LevelPrefabNameBuilder::CreateLevelPrefabName(9, *level), "Level9_Key");
}

TEST_F(LevelPrefabNameBuilderTest, ProbesLookAtACopyThatNeverWakesAndLeavesNothingBehind) {
    bool bossWasAwake = true;
    LevelPrefabNameBuilder::SetFeatureProbe(LevelFeature::Boss, [&](const Engine::GameObject& root) {
        BossEnemy* boss = root.GetComponentInChildren<BossEnemy>(true);
        bossWasAwake = boss && boss->awoken;
        return boss != nullptr;
    });
    auto level = Level(R"({"type": "ScenePrefabBase"}, {"type": "AwakeCounter"})", R"({"type": "BossEnemy"})");
    size_t objectsBefore = Engine::World::GameObjectCount();
    EXPECT_EQ(LevelPrefabNameBuilder::CreateLevelPrefabName(2, *level), "Level2_Boss");
    EXPECT_FALSE(bossWasAwake);
    EXPECT_EQ(AwakeCounter::count, 0);
    EXPECT_EQ(Engine::World::GameObjectCount(), objectsBefore);
}

// A template loaded for placing holds a sleeping copy; naming must not wake it or leave it behind
TEST_F(LevelPrefabNameBuilderTest, ATemplateWithAReadyCopyIsProbedAsleepToo) {
    Write("levels/Ready.json", R"({"kind": "template", "root": {"name": "Ready",
        "components": [{"type": "ScenePrefabBase"}, {"type": "AwakeCounter"}],
        "children": [{"name": "Boss", "components": [{"type": "BossEnemy"}]}]}})");
    Mount();
    size_t objectsBefore = Engine::World::GameObjectCount();
    Engine::DataReport report;
    auto level = Engine::Assets::LoadTemplate("levels/Ready", report, true);
    ASSERT_TRUE(level && level->HasCheckedCopy()) << report.ToString();
    EXPECT_EQ(LevelPrefabNameBuilder::CreateLevelPrefabName(6, *level), "Level6_Boss");
    EXPECT_EQ(AwakeCounter::count, 0);
    loop->RunFrame();
    EXPECT_EQ(Engine::World::GameObjectCount(), objectsBefore);
    EXPECT_EQ(AwakeCounter::count, 0);
}

TEST_F(LevelPrefabNameBuilderTest, ResetKeepsOnlyTheBonusProbe) {
    LevelPrefabNameBuilder::ResetProbes();
    auto level = Level(R"({"type": "ScenePrefabBase"}, {"type": "BonusLevel"})", R"({"type": "KeyPickup"})");
    EXPECT_EQ(LevelPrefabNameBuilder::CreateLevelPrefabName(1, *level), "Level1_Bonus");
}

}  // namespace
}  // namespace FlowTests
