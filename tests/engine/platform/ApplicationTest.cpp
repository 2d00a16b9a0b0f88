#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, for nullopt) and puts it back afterwards
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(m_old); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) setenv(m_name, value->c_str(), 1);
        else unsetenv(m_name);
    }
    const char* m_name;
    std::optional<std::string> m_old;
};

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override { Application::ResetForTests(); }
    void TearDown() override { Application::ResetForTests(); }
    Tests::TempDir m_temp;
};

TEST_F(ApplicationTest, IdentityComesFromTheBuild) {
    EXPECT_EQ(Application::ProductName(), "Slashway");
    EXPECT_EQ(Application::CompanyName(), "Orvek");
    EXPECT_EQ(Application::Version(), SLASHWAY_TEST_VERSION);
#if defined(SLASHWAY_DEVELOPMENT) && SLASHWAY_DEVELOPMENT
    EXPECT_TRUE(Application::IsDevelopmentBuild());
#else
    EXPECT_FALSE(Application::IsDevelopmentBuild());
#endif
}

struct DataPathCase {
    const char* name;
    std::optional<std::string> xdgDataHome;  // nullopt: unset
    const char* expectedUnderHome;
};

TEST_F(ApplicationTest, DataPathFollowsXdgDataHomeOrHome) {
    const std::string root = m_temp.Path().string();
    const std::vector<DataPathCase> cases = {
        {"xdg set", root + "/xdg", "../xdg/Orvek/Slashway"},
        {"xdg with trailing slash", root + "/xdg/", "../xdg/Orvek/Slashway"},
        {"xdg unset", std::nullopt, ".local/share/Orvek/Slashway"},
        {"xdg empty", std::string(), ".local/share/Orvek/Slashway"},
        {"xdg relative", std::string("relative/data"), ".local/share/Orvek/Slashway"},
    };
    for (const DataPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_temp.Path() / "home");
        fs::remove_all(m_temp.Path() / "xdg");
        fs::create_directories(m_temp.Path() / "home");
        ScopedEnv home("HOME", root + "/home");
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        Application::ResetForTests();
        LogCapture log;

        std::string path = Application::PersistentDataPath();
        EXPECT_EQ(path, (m_temp.Path() / "home" / c.expectedUnderHome).lexically_normal().string());
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_EQ(Application::PersistentDataPath(), path);
        size_t mentions = 0;
        for (const LogRecord& record : log.Records()) mentions += record.message.find(path) != std::string::npos;
        EXPECT_EQ(mentions, 1u) << "the folder is logged once";
    }
}

TEST_F(ApplicationTest, DataPathOverrideIsUsedAsGivenAndCreated) {
    ScopedEnv xdg("XDG_DATA_HOME", (m_temp.Path() / "xdg").string());
    fs::path custom = m_temp.Path() / "games" / "slashway-data";
    Application::SetPersistentDataPath(custom.string() + "/");
    EXPECT_EQ(Application::PersistentDataPath(), custom.string());
    EXPECT_TRUE(fs::is_directory(custom));

    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::PersistentDataPath(), (m_temp.Path() / "xdg/Orvek/Slashway").string());
}

TEST_F(ApplicationTest, FocusListenersHearOnlyChanges) {
    std::vector<bool> heard;
    int id = Application::AddFocusListener([&](bool focused) { heard.push_back(focused); });
    EXPECT_TRUE(Application::IsFocused());
    Application::SetFocused(true);
    Application::SetFocused(false);
    Application::SetFocused(false);
    Application::SetFocused(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::IsFocused());

    Application::RemoveFocusListener(id);
    Application::SetFocused(false);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ApplicationTest, ListenerRemovedByAnotherDuringNotificationIsNotCalled) {
    int secondId = 0;
    int secondCalls = 0;
    Application::AddFocusListener([&](bool) { Application::RemoveFocusListener(secondId); });
    secondId = Application::AddFocusListener([&](bool) { ++secondCalls; });
    Application::SetFocused(false);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(ApplicationTest, QuitRaisesTheFlagAndListenersRunOnceAtShutdown) {
    int calls = 0;
    Application::AddQuittingListener([&] { ++calls; });
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(calls, 0) << "listeners wait for the loop to shut down";
    Application::NotifyQuitting();
    Application::NotifyQuitting();
    EXPECT_EQ(calls, 1);

    Application::ResetForTests();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::NotifyQuitting();
    EXPECT_EQ(calls, 1) << "reset drops the listeners";
}

TEST_F(ApplicationTest, AQuitWithAnErrorKeepsTheFirstErrorCode) {
    Application::Quit(0);
    EXPECT_EQ(Application::ExitCode(), 0);
    Application::Quit(3);
    Application::Quit(0);
    Application::Quit(5);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::ExitCode(), 3);
    Application::ResetForTests();
    EXPECT_EQ(Application::ExitCode(), 0);
}

// Puts the default handlers back, so no other case inherits these
class SignalTest : public ApplicationTest {
protected:
    void TearDown() override {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        ApplicationTest::TearDown();
    }
};

TEST_F(SignalTest, TerminationSignalsAskTheLoopToQuitInsteadOfEndingTheProcess) {
    Application::QuitOnTerminationSignals();
    for (int signal : {SIGTERM, SIGINT}) {
        Application::ResetForTests();
        std::raise(signal);
        EXPECT_TRUE(Application::IsQuitRequested());
        EXPECT_EQ(Application::QuitSignal(), signal);
        EXPECT_EQ(Application::ExitCode(), 0);
    }
}

TEST_F(SignalTest, ASecondSignalWhileTheQuitIsPendingEndsTheProcess) {
    EXPECT_EXIT(
        {
            Application::QuitOnTerminationSignals();
            std::raise(SIGINT);
            std::raise(SIGINT);
            std::exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
}

struct UrlCase {
    const char* url;
    bool accepted;
};

TEST_F(ApplicationTest, OpenUrlHandsOnlySafeUrlsToTheOpener) {
    const std::vector<UrlCase> cases = {
        {"https://example.com", true},
        {"http://example.com/path?q=1#top", true},
        {"HTTPS://Example.COM/", true},
        {"https://user@example.com:8443/a", true},
        {"https://[::1]:443/", true},
        {"https://example.com/%20spaced", true},
        {"https://example.com/$(touch%20x);ls|cat", true},  // harmless: no shell ever sees it
        {"mailto:support@example.com?subject=Hi", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"data:text/html,hi", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"http://:80/", false},
        {"https://[::1/", false},
        {"https://example.com:80x/", false},
        {"https:example.com", false},
        {"mailto:", false},
        {"https://exa mple.com", false},
        {" https://example.com", false},
        {"https://example.com/\n", false},
        {"https://example.com/\r\nX: y", false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"-h", false},
        {"--help", false},
        {"-https://example.com", false},
        {"--manual https://example.com", false},
        {"", false},
    };
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "url: \"" << c.url << "\"");
        opened.clear();
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        }
    }
}

TEST_F(ApplicationTest, RefusedUrlIsLoggedOnOneLine) {
    LogCapture log;
    Application::SetUrlOpener([](const std::string&) { return true; });
    EXPECT_FALSE(Application::OpenURL("https://example.com/\nWARNING: forged"));
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].message.find('\n'), std::string::npos);
}

TEST_F(ApplicationTest, OpenerFailureIsReportedAndTokensStayOutOfTheLog) {
    LogCapture log;
    Application::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com/reset?token=secret123"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_FALSE(log.Contains("secret123"));
}

TEST_F(ApplicationTest, DefaultOpenerFailsSoftWithoutXdgOpen) {
    // An empty PATH: nothing can be launched, so no browser opens however the test runs
    ScopedEnv path("PATH", m_temp.Path().string());
    Application::SetUrlOpener([](const std::string&) { return true; });
    Application::ResetForTests();
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "xdg-open"));
}

}  // namespace
}  // namespace Engine
