#include "engine/platform/Process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>

#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class ProcessTest : public testing::Test {
protected:
    // A stand-in program that records its arguments, one per line, then exits with `code`
    fs::path WriteRecorder(int code) {
        fs::path script = m_temp.Path() / "recorder";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "out=\"$(dirname \"$0\")/args.txt\"\n"
                              << "printf '%s\\n' \"$#\" > \"$out\"\n"
                              << "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n"
                              << "exit " << code << "\n";
        chmod(script.c_str(), 0755);
        return script;
    }

    // Starts the program and waits for the exit code its reaper reports; a hung child fails the
    // test (-999) instead of hanging it. The promise is shared because the reaper may outlive us.
    static int SpawnAndAwaitExit(const fs::path& program, const std::vector<std::string>& args) {
        auto exited = std::make_shared<std::promise<int>>();
        std::future<int> exit = exited->get_future();
        if (!Process::SpawnDetached(program.string(), args, [exited](int code) { exited->set_value(code); }))
            return -998;
        if (exit.wait_for(std::chrono::seconds(30)) != std::future_status::ready) return -999;
        return exit.get();
    }

    std::string ReadArgs() const {
        std::ifstream in(m_temp.Path() / "args.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Tests::TempDir m_temp;
};

TEST_F(ProcessTest, EachArgumentArrivesWholeAndUninterpreted) {
    fs::path recorder = WriteRecorder(0);
    const std::string marker = (m_temp.Path() / "pwned").string();
    EXPECT_EQ(SpawnAndAwaitExit(recorder,
                                {"https://example.com/$(touch " + marker + ")", "a b; touch " + marker, "-h", "*"}),
              0);
    EXPECT_EQ(ReadArgs(), "4\n[https://example.com/$(touch " + marker + ")]\n[a b; touch " + marker + "]\n[-h]\n[*]\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ProcessTest, ReportsTheExitCode) { EXPECT_EQ(SpawnAndAwaitExit(WriteRecorder(3), {}), 3); }

TEST_F(ProcessTest, MissingProgramFailsWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(Process::SpawnDetached((m_temp.Path() / "no-such-program").string(), {"x"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Engine
