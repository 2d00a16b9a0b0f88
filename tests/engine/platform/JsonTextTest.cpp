#include <gtest/gtest.h>

#include <string>

#include "engine/platform/JsonText.h"

namespace {

std::string Nested(int levels, const std::string& inside = "1") {
    return std::string(size_t(levels), '[') + inside + std::string(size_t(levels), ']');
}

TEST(JsonTextTest, ParsesUpToTheDepthLimitAndRefusesDeeperWithThePlace) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // empty when it parses
    } cases[] = {
        {"at the limit", Nested(Engine::kMaxJsonDepth), ""},
        {"brackets in strings do not count", Nested(2, "\"" + std::string(500, '[') + "\\\"{\""), ""},
        {"one level past it", Nested(Engine::kMaxJsonDepth + 1), "nested deeper than 128 levels at line 1, column 129"},
        {"objects count too", "{\"a\":" + Nested(Engine::kMaxJsonDepth) + "}", "nested deeper than 128 levels"},
        {"a crafted file", Nested(200000), "nested deeper than 128 levels"},
        {"a syntax error", "{\n  \"a\": }", "not valid JSON at line 2, column 8: syntax error"},
        {"nothing", "", "not valid JSON at line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<nlohmann::json> json = Engine::ParseJson(c.text, error);
        if (*c.error == '\0') {
            EXPECT_TRUE(json) << error;
        } else {
            EXPECT_FALSE(json);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
