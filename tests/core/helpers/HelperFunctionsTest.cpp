#include "core/helpers/HelperFunctions.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Helpers::HelperFunctions;

// Runs each case under a chosen LC_ALL and puts the environment back afterwards
class NumberFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* previous = std::getenv("LC_ALL")) m_previous = previous;
    }
    void TearDown() override {
        if (m_previous) setenv("LC_ALL", m_previous->c_str(), 1);
        else unsetenv("LC_ALL");
        HelperFunctions::ReloadLocale();
    }

    // The first of the names that the machine has installed, or nothing
    static std::optional<std::string> Installed(std::vector<std::string> names) {
        for (const std::string& name : names)
            if (locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), locale_t(0))) {
                freelocale(locale);
                return name;
            }
        return std::nullopt;
    }

    static void Use(const std::string& localeName) {
        setenv("LC_ALL", localeName.c_str(), 1);
        HelperFunctions::ReloadLocale();
    }

private:
    std::optional<std::string> m_previous;
};

TEST_F(NumberFormatTest, GroupsThousandsWithTheEnglishComma) {
    auto english = Installed({"en_US.UTF-8", "en_US.utf8", "en_GB.UTF-8", "en_GB.utf8", "en_US"});
    if (!english) GTEST_SKIP() << "no English locale installed";
    Use(*english);
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1234567, "1,234,567"},
        {-12345, "-12,345"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(HelperFunctions::FormatLongNumber(number), expected) << number;
}

TEST_F(NumberFormatTest, UsesTheSeparatorOfTheLocale) {
    auto german = Installed({"de_DE.UTF-8", "de_DE.utf8"});
    if (!german) GTEST_SKIP() << "no German locale installed";
    Use(*german);
    EXPECT_EQ(HelperFunctions::FormatLongNumber(1234567), "1.234.567");
}

TEST_F(NumberFormatTest, LocalesWithoutGroupingFallBackToCommas) {
    // The C locale groups nothing, and an unknown name cannot be loaded at all
    for (const char* name : {"C", "POSIX", "xx_NOWHERE.UTF-8"}) {
        Use(name);
        EXPECT_EQ(HelperFunctions::FormatLongNumber(12345), "12,345") << name;
        EXPECT_EQ(HelperFunctions::FormatLongNumber(-1000000), "-1,000,000") << name;
        EXPECT_EQ(HelperFunctions::FormatLongNumber(100), "100") << name;
    }
}

TEST(HelperFunctionsTest, CompareFloatIsStrict) {
    struct Case {
        float a, b, epsilon;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.0001f, 0.0001f, false}, {1.0f, 1.0f, 0.0f, false},  // not even a value with itself
        {1.0f, 1.5f, 0.5f, false},                                   // exactly epsilon apart
        {1.5f, 1.0f, 0.5f, false},       {1.0f, 1.25f, 0.5f, true}, {-1.0f, -1.25f, 0.5f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelperFunctions::CompareFloat(c.a, c.b, c.epsilon), c.equal) << c.a << " " << c.b << " " << c.epsilon;
}

TEST(HelperFunctionsTest, LerpDoubleExtrapolatesOutsideZeroToOne) {
    EXPECT_DOUBLE_EQ(HelperFunctions::LerpDouble(0.0, 10.0, 0.25), 2.5);
    EXPECT_DOUBLE_EQ(HelperFunctions::LerpDouble(0.0, 10.0, 2.0), 20.0);
    EXPECT_DOUBLE_EQ(HelperFunctions::LerpDouble(4.0, 10.0, -1.0), -2.0);
}

TEST(HelperFunctionsTest, RemoveWhiteSpaceDropsEveryKindOfSpace) {
    const std::pair<std::string, std::string> cases[] = {
        {"  ad unit\t id\r\n", "adunitid"},
        {"a\vb\fc", "abc"},
        {"no\xC2\xA0"
         "break\xE2\x80\x83"
         "em\xE3\x80\x80"
         "ideographic\xE2\x80\xA8"
         "line",
         "nobreakemideographicline"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9\xE2\x82\xAC"},  // other characters stay whole
        {"bad\xFF byte",
         "bad\xFF"
         "byte"},  // a stray byte is kept as it is
        {"", ""},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(HelperFunctions::RemoveWhiteSpace(input), expected) << input;
}

TEST(HelperFunctionsTest, SortHitsByDistancePutsTheNearestFirst) {
    struct Hit {
        float distance;
        int id;
    };
    std::vector<Hit> hits = {{3.0f, 1}, {0.5f, 2}, {2.0f, 3}};
    HelperFunctions::SortHitsByDistance(hits);
    EXPECT_EQ(hits[0].id, 2);
    EXPECT_EQ(hits[1].id, 3);
    EXPECT_EQ(hits[2].id, 1);
}

}  // namespace
