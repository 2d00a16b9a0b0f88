#include "tests/engine/assets/AssetTestSupport.h"

using namespace AssetTest;
using Engine::DataReport;

namespace {

class AssetsTest : public AssetFolder {
protected:
    void SetUp() override {
        AssetFolder::SetUp();
        loop = std::make_unique<Engine::FrameLoop>();
    }
    void TearDown() override {
        AssetFolder::TearDown();
        loop.reset();
    }
    std::unique_ptr<Engine::FrameLoop> loop;
};

TEST_F(AssetsTest, AddressesArePathsWithoutTheExtension) {
    Write("levels/Level1.json", "{}");
    Write("config/GameConfig.json", "{}");
    Mount();
    EXPECT_TRUE(Engine::Assets::Exists("levels/Level1"));
    EXPECT_FALSE(Engine::Assets::Exists("levels/Level1.json"));
    EXPECT_EQ(Engine::Assets::PathOf("config/GameConfig"), "config/GameConfig.json");
    EXPECT_EQ(Engine::Assets::Addresses(), (std::vector<std::string>{"config/GameConfig", "levels/Level1"}));
}

TEST_F(AssetsTest, AsyncLoadsFinishOnTheMainThreadOnALaterFrame) {
    Write("Squad.json", R"({"kind": "template", "root": {"name": "Squad", "children": [{"instance": "Part"}]}})");
    Write("Part.json", R"({"kind": "template", "root": {"name": "Part", "components": [{"type": "Marker"}]}})");
    Mount();
    loop->RunFrame();
    auto task = Engine::Assets::LoadTemplateAsync("Squad");
    EXPECT_FALSE(task.IsCompleted());
    loop->RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    auto tpl = task.Result();
    EXPECT_EQ(tpl->Name(), "Squad");
    // Cached: the same template, and still never in the asking frame
    auto again = Engine::Assets::LoadTemplateAsync("Squad");
    EXPECT_FALSE(again.IsCompleted());
    loop->RunFrame();
    EXPECT_EQ(again.Result(), tpl);
}

TEST_F(AssetsTest, FailedLoadsNameTheAddressAndTheProblem) {
    Write("Bad.json", "{\"kind\": \"template\",\n  \"root\": {\"name\": }}");
    Mount();
    struct Case {
        const char* address;
        const char* mentions;
    };
    for (const Case& c : {Case{"Nowhere", "no asset at \"Nowhere\""}, Case{"Bad", "line 2"}}) {
        auto task = Engine::Assets::LoadTemplateAsync(c.address);
        loop->RunFrame();
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.Result();
        } catch (const Engine::AssetLoadError& e) {
            EXPECT_EQ(e.Address(), c.address);
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

// Nesting past what any authored file needs is refused where it starts, before a tree is built
// whose copy would overflow the stack
TEST_F(AssetsTest, DeeplyNestedFilesAreRefusedWithThePlace) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    Write("Deep.json", "{\"kind\": \"template\",\n \"root\": {\"name\": \"Deep\", \"extra\": " + deep + "}}");
    Write("config/Deep.json", "{\"kind\": \"config\", \"type\": \"Settings\", \"fields\": {\"lives\": " + deep + "}}");
    Mount();
    auto task = Engine::Assets::LoadTemplateAsync("Deep");
    loop->RunFrame();
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
    } catch (const Engine::AssetLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than 128 levels at line 2"), std::string::npos) << e.what();
    }
    DataReport report;
    EXPECT_FALSE(Engine::Assets::LoadConfig<Settings>("config/Deep", report));
    Engine::Assets::CheckAll(report);
    EXPECT_NE(report.ToString().find("Deep.json"), std::string::npos) << report.ToString();
    EXPECT_NE(report.ToString().find("nested deeper"), std::string::npos) << report.ToString();
}

TEST_F(AssetsTest, ConfigsLoadOnceAndRefuseTheWrongType) {
    Write("config/Easy.json", R"({"kind": "config", "type": "Settings", "fields": {"lives": 9}})");
    Write("config/Other.json", R"({"kind": "config", "type": "Elsewhere", "fields": {}})");
    Mount();
    DataReport report;
    auto first = Engine::Assets::LoadConfig<Settings>("config/Easy", report);
    ASSERT_TRUE(first) << report.ToString();
    EXPECT_EQ(first->lives, 9);
    EXPECT_EQ(Engine::Assets::LoadConfig<Settings>("config/Easy", report), first);
    EXPECT_FALSE(Engine::Assets::LoadConfig<Settings>("config/Other", report));
    EXPECT_NE(report.ToString().find("type \"Settings\""), std::string::npos) << report.ToString();
}

TEST_F(AssetsTest, CheckAllFindsEveryBrokenFile) {
    Write("Good.json", R"({"kind": "template", "root": {"name": "Good", "components": [{"type": "Marker"}]}})");
    Write("config/Typo.json", R"({"kind": "config", "type": "Settings", "fields": {"lives": 1, "speeed": 2}})");
    Write("config/Ref.json", R"({"kind": "config", "type": "Settings", "fields": {"lives": 1, "spawn": "Gone"}})");
    Write("Weird.json", R"({"kind": "sprite"})");
    Write("notes.txt", "not data");
    Mount();
    DataReport report;
    Engine::Assets::CheckAll(report);
    ASSERT_EQ(report.Issues().size(), 3u) << report.ToString();
    std::string text = report.ToString();
    EXPECT_NE(text.find("config/Typo.json: key \"speeed\": unknown key"), std::string::npos) << text;
    EXPECT_NE(text.find("config/Ref.json: key \"spawn\": dangling reference"), std::string::npos) << text;
    EXPECT_NE(text.find("Weird.json: key \"kind\""), std::string::npos) << text;
}

}  // namespace
