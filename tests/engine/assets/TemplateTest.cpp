#include "tests/engine/assets/AssetTestSupport.h"

using namespace AssetTest;
using Engine::DataReport;
using Engine::GameObject;

namespace {

class TemplateTest : public AssetFolder {
protected:
    std::shared_ptr<const Engine::Template> Load(const std::string& address, DataReport& report) {
        return Engine::Assets::LoadTemplate(address, report);
    }
};

constexpr const char* kSquad = R"({"kind": "template", "root": {
    "name": "Squad", "tag": "Team", "layer": "Enemy", "position": [0, 1, 0],
    "components": [{"type": "Unit", "fields": {"m_health": 7, "m_kind": "Boss", "m_target": "Goal",
                                              "m_buddy": "Left", "m_parts": ["Left", "Goal", ""]}}],
    "children": [
        {"name": "Left", "active": false, "components": [{"type": "Unit", "fields": {"m_health": 2}}]},
        {"name": "Goal", "position": [0, 0, 10], "children": [{"name": "Flag", "components": [{"type": "Marker", "enabled": false}]}]}
    ]}})";

TEST_F(TemplateTest, PlacesACopyWithFieldsAndReferencesWiredBeforeCreation) {
    Write("Squad.json", kSquad);
    Mount();
    DataReport report;
    auto tpl = Load("Squad", report);
    ASSERT_TRUE(tpl) << report.ToString();
    GameObject* root = tpl->Instantiate();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "Squad(Clone)");
    EXPECT_EQ(root->Tag(), "Team");
    EXPECT_EQ(root->Layer(), 9);
    Unit* unit = root->GetComponent<Unit>();
    EXPECT_EQ(unit->m_health, 7);
    EXPECT_EQ(unit->m_kind, Kind::Boss);
    EXPECT_EQ(unit->healthSeenInAwake, 7);
    EXPECT_TRUE(unit->targetSeenInAwake);
    EXPECT_EQ(unit->m_target->Position(), glm::vec3(0, 1, 10));
    // The inactive child is filled and referenced, but not created until it is activated
    Unit* left = unit->m_buddy.Get();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->m_health, 2);
    EXPECT_EQ(left->healthSeenInAwake, -1);
    ASSERT_EQ(unit->m_parts.size(), 3u);
    EXPECT_EQ(unit->m_parts[2].Get(), root);
    EXPECT_FALSE(root->GetTransform()->Find("Goal/Flag")->GetGameObject()->GetComponent<Marker>()->Enabled());
    EXPECT_EQ(awakened, (std::vector<std::string>{"Squad(Clone)"}));
}

TEST_F(TemplateTest, NestedInstancesTakeOverridesAndKeepTheirOwnPaths) {
    Write("Squad.json", kSquad);
    Write("Level.json", R"({"kind": "template", "root": {"name": "Level", "children": [
        {"instance": "Squad", "name": "Squad A", "position": [5, 0, 0],
         "overrides": {"Unit": {"fields": {"m_health": 40}}, "Left:Unit": {"fields": {"m_health": 9}},
                       "Goal/Flag:Marker": {"enabled": true}}},
        {"instance": "Squad"}]}})");
    Mount();
    DataReport report;
    auto tpl = Load("Level", report);
    ASSERT_TRUE(tpl) << report.ToString();
    GameObject* level = tpl->Instantiate();
    ASSERT_TRUE(level);
    GameObject* a = level->GetTransform()->Find("Squad A")->GetGameObject();
    GameObject* b = level->GetTransform()->Find("Squad")->GetGameObject();
    EXPECT_EQ(a->GetTransform()->Position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(a->GetComponent<Unit>()->m_health, 40);
    EXPECT_EQ(a->GetComponent<Unit>()->healthSeenInAwake, 40);
    EXPECT_EQ(a->GetComponent<Unit>()->m_buddy->m_health, 9);
    EXPECT_TRUE(a->GetTransform()->Find("Goal/Flag")->GetGameObject()->GetComponent<Marker>()->Enabled());
    EXPECT_EQ(b->GetComponent<Unit>()->m_health, 7);
    // References inside each copy point into that copy
    EXPECT_TRUE(a->GetComponent<Unit>()->m_target->IsChildOf(a->GetTransform()));
    EXPECT_TRUE(b->GetComponent<Unit>()->m_target->IsChildOf(b->GetTransform()));
}

TEST_F(TemplateTest, ABrokenTemplateReportsWhereAndPlacesNothing) {
    struct Case {
        const char* root;
        const char* objectPath;
        const char* key;
        const char* message;
    };
    for (
        const Case& c : {
            Case{R"({"name": "T", "components": [{"type": "Unit", "fields": {"m_helth": 1}}]})", "T:Unit", "m_helth",
                 "unknown key"},
            Case{R"({"name": "T", "components": [{"type": "Unit", "fields": {"m_target": "Nope"}}]})", "T:Unit",
                 "m_target", "dangling reference"},
            Case{
                R"({"name": "T", "children": [{"name": "C", "components": [{"type": "Unit", "fields": {"m_kind": "Dragon"}}]}]})",
                "T/C:Unit", "m_kind", "unknown value"},
            Case{R"({"name": "T", "children": [{"name": "C", "components": [{"type": "Laser"}]}]})", "T/C",
                 "components[0]", "unknown component"},
            Case{
                R"({"name": "T", "components": [{"type": "Unit", "fields": {"m_buddy": "C"}}], "children": [{"name": "C"}]})",
                "T:Unit", "m_buddy", "has no component"},
            Case{R"({"name": "T", "layer": "Nowhere"})", "T", "layer", "unknown layer"},
            Case{R"({"name": "T", "children": [{"instance": "Missing"}]})", "T/Missing", "instance", "cannot place"},
            Case{R"({"name": "T", "children": [{"instance": "Broken"}]})", "T/Broken", "instance", "cannot place"},
            Case{R"({"name": "T", "colour": "red"})", "T", "colour", "unknown key"},
        }) {
        SCOPED_TRACE(c.root);
        Engine::Assets::ResetForTests();
        Write(
            "Broken.json",
            R"({"kind": "template", "root": {"name": "B", "components": [{"type": "Unit", "fields": {"m_health": "x"}}]}})");
        Write("T.json", std::string(R"({"kind": "template", "root": )") + c.root + "}");
        Mount();
        DataReport report;
        EXPECT_FALSE(Load("T", report));
        ASSERT_FALSE(report.Ok());
        const Engine::DataIssue& issue = report.Issues()[0];
        EXPECT_EQ(issue.file, "T.json");
        EXPECT_EQ(issue.objectPath, c.objectPath);
        EXPECT_EQ(issue.key, c.key);
        EXPECT_NE(issue.message.find(c.message), std::string::npos) << issue.message;
        EXPECT_EQ(Engine::World::GameObjectCount(), 0u);
        EXPECT_TRUE(awakened.empty());
    }
}

TEST_F(TemplateTest, ABrokenTemplatePlacedManyTimesIsReportedOnceWithTheCountOfItsPlacements) {
    Write(
        "Coin.json",
        R"({"kind": "template", "root": {"name": "Coin", "components": [{"type": "Unit", "fields": {"m_health": "x"}}]}})");
    std::string children;
    for (int i = 0; i < 40; ++i)
        children += std::string(i ? ", " : "") + R"({"name": "Row", "children": [{"instance": "Coin"}]})";
    Write("Level.json", R"({"kind": "template", "root": {"name": "Level", "children": [)" + children +
                            R"(, {"instance": "Missing"}]}})");
    Mount();
    DataReport report;
    EXPECT_FALSE(Load("Level", report));
    ASSERT_EQ(report.Issues().size(), 2u) << report.ToString();
    EXPECT_EQ(report.Issues()[0].objectPath, "Level/Row/Coin");
    EXPECT_NE(report.Issues()[0].message.find("cannot place \"Coin\""), std::string::npos);
    EXPECT_NE(report.Issues()[0].message.find("(and 39 more placements of it in this template)"), std::string::npos)
        << report.Issues()[0].message;
    EXPECT_EQ(report.Issues()[1].message.find("more placements"), std::string::npos) << "placed once";
}

TEST_F(TemplateTest, ATemplateThatPlacesItselfIsRefused) {
    Write("Loop.json", R"({"kind": "template", "root": {"name": "Loop", "children": [{"instance": "Loop"}]}})");
    Mount();
    DataReport report;
    EXPECT_FALSE(Load("Loop", report));
    EXPECT_NE(report.ToString().find("places itself"), std::string::npos) << report.ToString();
}

TEST_F(TemplateTest, InstantiateAtAPoseSetsItBeforeCreation) {
    Write("Squad.json", kSquad);
    Mount();
    DataReport report;
    auto tpl = Load("Squad", report);
    GameObject* parent = GameObject::Create("Level");
    GameObject* copy = tpl->Instantiate(glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0), parent->GetTransform());
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(copy->GetTransform()->Position(), glm::vec3(3, 0, 0));
}

}  // namespace

namespace {

TEST_F(TemplateTest, TheCopyALoadChecksWithSleepsUntilItIsPlaced) {
    Write("Squad.json", kSquad);
    Mount();
    DataReport report;
    auto tpl = Engine::Assets::LoadTemplate("Squad", report, true);
    ASSERT_TRUE(tpl) << report.ToString();
    EXPECT_TRUE(tpl->HasCheckedCopy());
    EXPECT_TRUE(awakened.empty());
    EXPECT_EQ(GameObject::Find("Squad"), nullptr);  // asleep and out of sight

    GameObject* level = GameObject::Create("Level");
    GameObject* first = tpl->Instantiate(level->GetTransform());
    EXPECT_FALSE(tpl->HasCheckedCopy());
    EXPECT_EQ(first->Name(), "Squad(Clone)");
    EXPECT_EQ(first->GetTransform()->Parent(), level->GetTransform());
    EXPECT_EQ(first->GetTransform()->LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(awakened, (std::vector<std::string>{"Squad(Clone)"}));

    GameObject* second = tpl->Instantiate();
    EXPECT_NE(second, first);
    EXPECT_EQ(awakened.size(), 2u);
}

TEST_F(TemplateTest, ACheckedCopyLostToASceneLoadIsBuiltAgain) {
    Write("Squad.json", kSquad);
    Mount();
    Engine::World::RegisterScene("Next", nullptr);
    DataReport report;
    auto tpl = Engine::Assets::LoadTemplate("Squad", report, true);
    Engine::World::LoadScene("Next");
    Engine::World::EndFrame();
    EXPECT_FALSE(tpl->HasCheckedCopy());
    GameObject* copy = tpl->Instantiate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetScene(), Engine::World::ActiveScene());
    EXPECT_EQ(copy->GetComponent<Unit>()->healthSeenInAwake, 7);
}

}  // namespace
