#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Assert.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineComponents.h"
#include "tests/engine/spline/SplineTestSupport.h"

using Engine::GameObject;
using Engine::Spline;
using SplineTest::Node;

namespace {

class SplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::TypeRegistry::Reset();
        Engine::RegisterSplineComponents();
    }
    void TearDown() override {
        Engine::World::Reset();
        Engine::TypeRegistry::Reset();
    }

    Spline* Place(const char* json, Engine::DataReport& report) {
        auto tpl = Engine::Template::FromJson("levels/Path", "Path.json", Engine::Json::parse(json), report);
        if (!tpl) return nullptr;
        GameObject* root = tpl->Instantiate(nullptr, &report);
        return root ? root->GetTransform()->Find("Path")->GetGameObject()->GetComponent<Spline>() : nullptr;
    }
};

TEST_F(SplineTest, ReadsItsNodesFromATemplateAndAnswersInWorldSpace) {
    Engine::DataReport report;
    Spline* spline = Place(R"({"kind": "template", "root": {"name": "Level", "position": [10, 0, 0], "children": [
        {"name": "Path", "position": [0, 1, 0], "rotation": [0, 90, 0], "components": [{"type": "Spline", "fields": {
            "nodes": [{"position": [0, 0, 0]},
                      {"position": [0, 0, 20], "up": [0, 1, 0], "roll": 15},
                      {"position": [0, 0, 30], "direction": [0, 0, 2], "scale": [2, 1]}]}}]}]}})",
                           report);
    ASSERT_TRUE(spline) << report.ToString();
    ASSERT_EQ(spline->NodeCount(), 3);
    EXPECT_EQ(spline->Nodes()[1].roll, 15.0f);
    EXPECT_EQ(spline->Nodes()[2].scale, glm::vec2(2, 1));
    // Turned a quarter about up: the path's +Z runs along world +X
    EXPECT_LT(glm::distance(spline->NodePosition(2), glm::vec3(40, 1, 0)), 1e-4f);
    EXPECT_NEAR(spline->Length(), 30.0f, 1e-4f);
    Engine::CurveSample sample = spline->GetSampleAtDistance(25.0f);
    EXPECT_LT(glm::distance(sample.location, glm::vec3(35, 1, 0)), 1e-4f);
    EXPECT_LT(glm::distance(sample.tangent, glm::vec3(1, 0, 0)), 1e-5f);
    EXPECT_EQ(sample.curveIndex, 1);
}

TEST_F(SplineTest, MistypedNodeDataIsReportedWithItsKey) {
    Engine::DataReport report;
    Place(R"({"kind": "template", "root": {"name": "Level", "children": [{"name": "Path", "components": [
        {"type": "Spline", "fields": {"nodes": [{"position": [0, 0]}, {"positon": [0, 0, 5]}]}}]}]}})",
          report);
    std::string text = report.ToString();
    EXPECT_NE(text.find("nodes[0].position"), std::string::npos) << text;
    EXPECT_NE(text.find("positon"), std::string::npos) << text;
}

TEST_F(SplineTest, FollowsItsObjectAndItsEditedNodes) {
    GameObject* go = GameObject::Create("Path");
    Spline* spline = go->AddComponent<Spline>();
    spline->SetNodes({Node({0, 0, 0}), Node({0, 0, 10})});
    EXPECT_NEAR(spline->GetSampleAtDistance(5.0f).location.z, 5.0f, 1e-5f);

    go->GetTransform()->SetPosition(glm::vec3(0, 0, 100));
    EXPECT_NEAR(spline->GetSampleAtDistance(5.0f).location.z, 105.0f, 1e-4f);
    go->GetTransform()->SetLocalScale(glm::vec3(2.0f));
    EXPECT_NEAR(spline->Length(), 20.0f, 1e-4f);

    struct Edit {
        const char* name;
        std::function<void()> apply;
        float length;  // in the object's space, before the scale of 2
    };
    const Edit edits[] = {
        {"add",
         [&] {
             spline->AddNode(Node({0, 0, 30}));
         },
         30.0f},
        {"insert",
         [&] {
             spline->InsertNode(0, Node({0, 0, -5}));
         },
         35.0f},
        {"set",
         [&] {
             spline->SetNode(3, Node({0, 0, 20}));
         },
         25.0f},
        {"remove", [&] { spline->RemoveNode(0); }, 20.0f},
    };
    for (const Edit& edit : edits) {
        edit.apply();
        EXPECT_NEAR(spline->Length(), 2.0f * edit.length, 1e-3f) << edit.name;
    }
    EXPECT_EQ(spline->Curves().size(), 2u);
}

TEST_F(SplineTest, NodeIndicesOutOfRangeAssertAndChangeNothing) {
    Spline* spline = GameObject::Create("Path")->AddComponent<Spline>();
    spline->SetNodes({Node({0, 0, 0}), Node({0, 0, 10})});
    Engine::AssertRecorder asserts;
    spline->RemoveNode(2);
    spline->InsertNode(3, Node({1, 1, 1}));
    spline->SetNode(-1, Node({1, 1, 1}));
    EXPECT_EQ(spline->NodePosition(5), glm::vec3(0.0f));
    EXPECT_EQ(asserts.Count(), 4);
    EXPECT_EQ(spline->NodeCount(), 2);
    EXPECT_NEAR(spline->Length(), 10.0f, 1e-5f);
}

}  // namespace
