#include <gtest/gtest.h>

#include "common/CommonComponents.h"
#include "common/spline/SplinePathCreator.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using Orvek::Common::SplinePath;
using Orvek::Common::SplinePathCreator;

class SplinePathCreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::TypeRegistry::Reset();
        Orvek::Common::RegisterCommonComponents();
    }
    void TearDown() override {
        Engine::World::Reset();
        Engine::TypeRegistry::Reset();
    }
};

TEST_F(SplinePathCreatorTest, AFreshCreatorGetsAPathAroundItsPosition) {
    Engine::GameObject* go = Engine::GameObject::Create("Creator");
    go->GetTransform()->SetPosition({4, -2, 9});
    auto* creator = go->AddComponent<SplinePathCreator>();
    ASSERT_EQ(creator->path.NumPoints(), 4);
    EXPECT_EQ(creator->path[0], glm::vec2(3, -2));
    EXPECT_EQ(creator->path[3], glm::vec2(5, -2));

    creator->path.AddSegment({8, 0});
    go->GetTransform()->SetPosition({0, 0, 0});
    creator->Reset();
    EXPECT_EQ(creator->path.NumPoints(), 4);
    EXPECT_EQ(creator->path[0], glm::vec2(-1, 0));
}

TEST_F(SplinePathCreatorTest, KeepsTheAuthoredPathAndDisplaySettings) {
    Engine::DataReport report;
    auto tpl = Engine::Template::FromJson("tools/Path", "Path.json", Engine::Json::parse(R"({"kind": "template",
        "root": {"name": "Creator", "position": [50, 50, 0], "components": [{"type": "SplinePathCreator", "fields": {
            "path": {"points": [[0, 0], [1, 1], [2, 1], [3, 0]], "autoSetControlPoints": true},
            "spacing": 0.5, "anchorCol": [0, 0, 1, 1]}}]}})"),
                                          report);
    ASSERT_TRUE(tpl) << report.ToString();
    Engine::GameObject* go = tpl->Instantiate(nullptr, &report);
    ASSERT_TRUE(go) << report.ToString();
    const auto* creator = go->GetComponent<SplinePathCreator>();
    EXPECT_EQ(creator->path[1], glm::vec2(1, 1));
    EXPECT_TRUE(creator->path.AutoSetControlPoints());
    EXPECT_FLOAT_EQ(creator->spacing, 0.5f);
    EXPECT_EQ(creator->anchorCol, Engine::Color(0, 0, 1, 1));
    // Untouched settings keep their defaults
    EXPECT_EQ(creator->selectedSegmentCol, Engine::Color(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_FLOAT_EQ(creator->controlDiameter, 0.075f);
    EXPECT_TRUE(creator->displayControlPoints);
}

}  // namespace
