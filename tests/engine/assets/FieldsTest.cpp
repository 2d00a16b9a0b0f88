#include "tests/engine/assets/AssetTestSupport.h"

#include "engine/math/Rotation.h"

using namespace AssetTest;
using Engine::DataReport;
using Engine::Json;

namespace {

using FieldsTest = AssetFolder;

TEST_F(FieldsTest, ReadsEveryKindOfField) {
    Write("enemies/Walker.json", R"({"kind": "template", "root": {"name": "Walker"}})");
    Mount();
    Json j = Json::parse(R"({
        "lives": 5, "speed": 2, "hard": true, "title": "Boss rush", "kind": "Archer",
        "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": "#FF8000", "curve": [[0, 0, 0, 1], {"time": 1, "value": 1}],
        "mask": ["Enemy"], "steps": [1, 2, 3], "drops": [{"what": "coin", "count": 4}, {"what": "key"}],
        "spawn": "enemies/Walker"})");
    Settings s;
    DataReport report;
    EXPECT_TRUE(Engine::ReadRecord(j, s, report, "config/Settings.json", &Engine::Assets::Directory()))
        << report.ToString();
    EXPECT_EQ(s.lives, 5);
    EXPECT_FLOAT_EQ(s.speed, 2.0f);
    EXPECT_TRUE(s.hard);
    EXPECT_EQ(s.title, "Boss rush");
    EXPECT_EQ(s.kind, Kind::Archer);
    EXPECT_EQ(s.offset, glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::angle(s.turn * glm::inverse(Engine::Math::Euler(0, 90, 0))), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.tint.g, 128.0f / 255.0f);
    ASSERT_EQ(s.curve.Length(), 2);
    EXPECT_FLOAT_EQ(s.curve.Evaluate(1.0f), 1.0f);
    EXPECT_TRUE(s.mask.Contains(9));
    EXPECT_EQ(s.steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(s.drops.size(), 2u);
    EXPECT_EQ(s.drops[1].what, "key");
    EXPECT_EQ(s.drops[1].count, 1);  // absent keys keep their defaults
    EXPECT_EQ(s.spawn.address, "enemies/Walker");
}

TEST_F(FieldsTest, ReportsEachProblemWithFileAndKey) {
    Mount();
    struct Case {
        const char* json;
        const char* key;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"lives": 1, "livez": 2})", "livez", "unknown key"},
             Case{R"({"speed": 1})", "lives", "missing required key"},
             Case{R"({"lives": "three"})", "lives", "expected a whole number"},
             Case{R"({"lives": 2.5})", "lives", "expected a whole number"},
             Case{R"({"lives": 1, "kind": "Dragon"})", "kind", "unknown value \"Dragon\""},
             Case{R"({"lives": 1, "offset": [1, 2]})", "offset", "list of 3 numbers"},
             Case{R"({"lives": 1, "tint": "orange"})", "tint", "colour"},
             Case{R"({"lives": 1, "mask": ["Nowhere"]})", "mask[0]", "unknown layer"},
             Case{R"({"lives": 1, "drops": [{"what": "coin"}, {"count": 2}]})", "drops[1].what",
                  "missing required key"},
             Case{R"({"lives": 1, "spawn": "enemies/Missing"})", "spawn", "dangling reference"},
             Case{R"({"lives": 99999999999})", "lives", "out of range"},
         }) {
        SCOPED_TRACE(c.json);
        Settings s;
        DataReport report;
        EXPECT_FALSE(Engine::ReadRecord(Json::parse(c.json), s, report, "config/Settings.json",
                                        &Engine::Assets::Directory()));
        ASSERT_EQ(report.Issues().size(), 1u) << report.ToString();
        const Engine::DataIssue& issue = report.Issues()[0];
        EXPECT_EQ(issue.file, "config/Settings.json");
        EXPECT_EQ(issue.key, c.key);
        EXPECT_NE(issue.message.find(c.message), std::string::npos) << issue.message;
    }
}

TEST_F(FieldsTest, ReadingGoesOnAfterAProblemSoOnePassFindsThemAll) {
    Settings s;
    DataReport report;
    Engine::ReadRecord(Json::parse(R"({"lives": true, "speed": "fast", "title": 3, "extra": 1})"), s, report, "x.json");
    EXPECT_EQ(report.Issues().size(), 4u) << report.ToString();
    EXPECT_EQ(s.title, "none");  // a value of the wrong type leaves the default
}

}  // namespace
