#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>

#include "core/save/SaveDataCodec.h"
#include "core/save/SaveDataFunctions.h"
#include "engine/platform/Log.h"
#include "tests/core/save/SaveFaults.h"
#include "tests/core/save/SaveTestFiles.h"
#include "tests/core/save/SaveVariants.h"

namespace SaveTests {
namespace {

using Engine::LogLevel;
using Helpers::SaveDataCodec;
using Helpers::SaveDataFunctions;
namespace fs = std::filesystem;

SaveData Coins(int64_t coins) {
    SaveData d = FullRecord();
    d.m_coins = coins;
    return d;
}

class SaveDataFunctionsTest : public ::testing::Test {
protected:
    std::string File() const { return m_dir.File("Slashway.dat"); }
    std::string Backup() const { return File() + ".bak"; }
    bool Save(const SaveData& d) { return SaveDataFunctions::Save(d, m_dir.Path().string(), File()); }
    // Every file in the folder by name
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir.Path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder m_dir;
    Engine::LogCapture m_log;
};

TEST_F(SaveDataFunctionsTest, SavesThroughATemporaryFileAndKeepsThePreviousAsBackup) {
    // A longer file from before: the old writer would have left its tail behind the new stream
    WriteBytes(File(), Golden("large"));
    ASSERT_TRUE(Save(Coins(1)));
    EXPECT_EQ(ReadBytes(File()), SaveDataCodec::Write(Coins(1)));
    EXPECT_EQ(ReadBytes(Backup()), Golden("large"));
    ASSERT_TRUE(Save(Coins(2)));
    EXPECT_EQ(SaveDataFunctions::Load(File())->m_coins, 2);
    EXPECT_EQ(SaveDataFunctions::Load(Backup())->m_coins, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Slashway.dat", "Slashway.dat.bak"}));
    EXPECT_EQ(m_log.Count(LogLevel::Warning) + m_log.Count(LogLevel::Error), 0u);
}

TEST_F(SaveDataFunctionsTest, CreatesTheFolder) {
    std::string folder = m_dir.File("a/b");
    ASSERT_TRUE(SaveDataFunctions::Save(SaveData{}, folder, folder + "/Slashway.dat"));
    EXPECT_TRUE(SaveDataFunctions::Load(folder + "/Slashway.dat"));
}

// An unreadable save file must not push a good backup out
TEST_F(SaveDataFunctionsTest, AnUnreadableFileDoesNotBecomeTheBackup) {
    ASSERT_TRUE(Save(Coins(1)));
    ASSERT_TRUE(Save(Coins(2)));
    WriteBytes(File(), Bytes{0, 1, 2});
    ASSERT_TRUE(Save(Coins(3)));
    EXPECT_EQ(SaveDataFunctions::Load(Backup())->m_coins, 1);
    EXPECT_EQ(SaveDataFunctions::Load(File())->m_coins, 3);
}

TEST_F(SaveDataFunctionsTest, FallsBackToTheBackupAndKeepsTheUnreadableFile) {
    ASSERT_TRUE(Save(Coins(1)));
    ASSERT_TRUE(Save(Coins(2)));
    std::vector<uint8_t> corrupt = ReadBytes(File());
    corrupt.resize(corrupt.size() / 2);
    WriteBytes(File(), corrupt);

    auto loaded = SaveDataFunctions::LoadWithRecovery(File());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_coins, 1);
    EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "cannot be read"));
    EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "loaded the backup"));
    EXPECT_EQ(ReadBytes(File() + ".unreadable"), corrupt);

    // The next save starts a new file and leaves the backup and the kept file alone
    ASSERT_TRUE(Save(Coins(3)));
    EXPECT_EQ(SaveDataFunctions::Load(Backup())->m_coins, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Slashway.dat", "Slashway.dat.bak", "Slashway.dat.unreadable"}));
}

TEST_F(SaveDataFunctionsTest, AMissingFileFallsBackToTheBackup) {
    ASSERT_TRUE(Save(Coins(1)));
    ASSERT_TRUE(Save(Coins(2)));
    fs::remove(File());
    auto loaded = SaveDataFunctions::LoadWithRecovery(File());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_coins, 1);
    EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "is missing"));
}

TEST_F(SaveDataFunctionsTest, AFirstStartFindsNothingAndSaysNothing) {
    EXPECT_FALSE(SaveDataFunctions::LoadWithRecovery(File()));
    EXPECT_TRUE(m_log.Records().empty());
    EXPECT_TRUE(Names().empty());
}

// Several unreadable files in a row are all kept
TEST_F(SaveDataFunctionsTest, KeepsEveryUnreadableFile) {
    for (int i = 0; i < 3; ++i) {
        WriteBytes(File(), Bytes{uint8_t(i)});
        WriteBytes(Backup(), Bytes{uint8_t(10 + i)});
        EXPECT_FALSE(SaveDataFunctions::LoadWithRecovery(File()));
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Slashway.dat.bak.unreadable", "Slashway.dat.bak.unreadable-2",
                                                 "Slashway.dat.bak.unreadable-3", "Slashway.dat.unreadable",
                                                 "Slashway.dat.unreadable-2", "Slashway.dat.unreadable-3"}));
    EXPECT_EQ(ReadBytes(File() + ".unreadable-3"), Bytes{2});
    EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "starting with a new record"));
}

// Files the game cannot read for another reason than their content stay where they are and
// keep the game from saving over them; a backup that can be read still gives the record
TEST_F(SaveDataFunctionsTest, AFileThatCannotBeReadAtAllStaysWhereItIs) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"a directory", [](const std::string& path) { fs::create_directory(path); }},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"no permission",
         [](const std::string& path) {
             WriteBytes(path, SaveDataCodec::Write(Coins(5)));
             fs::permissions(path, fs::perms::none);
         }},
    };
    for (const Case& c : cases) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? ", with a backup" : ", alone"));
            fs::remove_all(m_dir.Path());
            fs::create_directories(m_dir.Path());
            if (withBackup) WriteBytes(Backup(), SaveDataCodec::Write(Coins(1)));
            c.make(File());
            std::vector<std::string> before = Names();
            // Run by another user than root, whom no permission stops
            std::string outcome = AsAnotherUser([&] {
                Engine::LogCapture log;
                bool keep = false;
                auto loaded = SaveDataFunctions::LoadWithRecovery(File(), &keep);
                std::string out;
                if (!keep) out += "files not kept; ";
                if (withBackup != loaded.has_value()) out += "wrong record; ";
                if (loaded && loaded->m_coins != 1) out += "not the backup; ";
                if (!log.Contains(LogLevel::Warning, "cannot be read")) out += "not said; ";
                if (!log.Contains(LogLevel::Warning, "stays where it is")) out += "not said it stays; ";
                if (!log.Contains(LogLevel::Warning, "without saving")) out += "not said it does not save; ";
                if (log.Contains("kept it as")) out += "claims a move; ";
                return out;
            });
            EXPECT_EQ(outcome, "");
            EXPECT_EQ(Names(), before);
        }
    }
}

// A broken file that cannot be moved aside is not claimed to be kept, and the game must not
// replace it
TEST_F(SaveDataFunctionsTest, ABrokenFileThatCannotBeMovedAsideStays) {
    WriteBytes(File(), Bytes{1, 2, 3});
    WriteBytes(Backup(), Bytes{4, 5});
    fs::permissions(m_dir.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string outcome = AsAnotherUser([&] {
        Engine::LogCapture log;
        bool keep = false;
        auto loaded = SaveDataFunctions::LoadWithRecovery(File(), &keep);
        std::string out;
        if (loaded) out += "a record; ";
        if (!keep) out += "files not kept; ";
        if (!log.Contains(LogLevel::Warning, "could not be moved aside")) out += "not said; ";
        if (log.Contains("kept it as")) out += "claims a move; ";
        return out;
    });
    fs::permissions(m_dir.Path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Slashway.dat", "Slashway.dat.bak"}));
    EXPECT_EQ(ReadBytes(File()), (Bytes{1, 2, 3}));
}

// Several games or tools saving into one folder: another save's temporary file is left alone,
// and saves running at once in two processes all succeed
TEST_F(SaveDataFunctionsTest, SavesInProgressElsewhereAreLeftAlone) {
    const Bytes theirs{9, 9, 9};
    WriteBytes(File() + ".tmp", theirs);
    WriteBytes(Backup() + ".tmp", theirs);
    ASSERT_TRUE(Save(Coins(1)));
    ASSERT_TRUE(Save(Coins(2)));
    EXPECT_EQ(ReadBytes(File() + ".tmp"), theirs);
    EXPECT_EQ(ReadBytes(Backup() + ".tmp"), theirs);
    SaveDataFunctions::RemoveStaleTemporaryFiles(File());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Slashway.dat", "Slashway.dat.bak"}));

    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Engine::Log::SetConsoleEnabled(false);
            int failed = 0;
            for (int i = 0; i < 100; ++i) failed += Save(Coins(1000 * child + i)) ? 0 : 1;
            _exit(failed == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    EXPECT_TRUE(SaveDataFunctions::Load(File()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Slashway.dat", "Slashway.dat.bak"}));
}

TEST_F(SaveDataFunctionsTest, OneLockPerSaveFile) {
    Helpers::SaveFileLock first = Helpers::SaveFileLock::TryAcquire(File());
    EXPECT_EQ(first.GetState(), Helpers::SaveFileLock::State::Held);
    std::string error;
    Helpers::SaveFileLock second = Helpers::SaveFileLock::TryAcquire(File(), &error);
    EXPECT_EQ(second.GetState(), Helpers::SaveFileLock::State::HeldElsewhere);
    EXPECT_NE(error.find("cannot lock"), std::string::npos) << error;
    // Another process is kept out too, and gets it once the holder lets go
    EXPECT_EQ(AsAnotherProcess([&] { return int(Helpers::SaveFileLock::TryAcquire(File()).GetState()); }),
              int(Helpers::SaveFileLock::State::HeldElsewhere));
    first.Release();
    EXPECT_EQ(AsAnotherProcess([&] { return int(Helpers::SaveFileLock::TryAcquire(File()).GetState()); }),
              int(Helpers::SaveFileLock::State::Held));
    EXPECT_TRUE(Helpers::SaveFileLock::TryAcquire(File()).IsHeld());
}

// A game killed while it plays leaves the lock file, but not the lock
TEST_F(SaveDataFunctionsTest, AKilledGamesLockGoesWithIt) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Helpers::SaveFileLock lock = Helpers::SaveFileLock::TryAcquire(File());
        char held = lock.IsHeld() ? 1 : 0;
        if (write(fds[1], &held, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(fds[1]);
    char held = 0;
    ASSERT_EQ(read(fds[0], &held, 1), 1);
    close(fds[0]);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(Helpers::SaveFileLock::TryAcquire(File()).GetState(), Helpers::SaveFileLock::State::HeldElsewhere);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(fs::exists(Helpers::SaveFileLock::LockPath(File())));
    EXPECT_TRUE(Helpers::SaveFileLock::TryAcquire(File()).IsHeld());
}

// In a folder this user cannot write to, an existing lock file still locks; without one nobody
// is kept out, and saving fails on its own, as before
TEST_F(SaveDataFunctionsTest, ALockInAReadOnlyFolder) {
    fs::permissions(m_dir.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string outcome = AsAnotherUser([&] {
        Helpers::SaveFileLock lock = Helpers::SaveFileLock::TryAcquire(File());
        return lock.GetState() == Helpers::SaveFileLock::State::Unavailable ? std::string()
                                                                            : std::string("no lock file");
    });
    EXPECT_EQ(outcome, "");
    fs::permissions(m_dir.Path(), fs::perms::owner_write, fs::perm_options::add);
    { Helpers::SaveFileLock made = Helpers::SaveFileLock::TryAcquire(File()); }
    fs::permissions(m_dir.Path(), fs::perms::owner_write, fs::perm_options::remove);
    outcome = AsAnotherUser([&] {
        Helpers::SaveFileLock lock = Helpers::SaveFileLock::TryAcquire(File());
        return lock.IsHeld() ? std::string() : std::string("the existing lock file did not lock");
    });
    fs::permissions(m_dir.Path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(outcome, "");
}

// A child process runs out of disk (its file size limit) in the middle of writing
TEST_F(SaveDataFunctionsTest, AFailedWriteLeavesTheFilesAsTheyWere) {
    ASSERT_TRUE(Save(SaveData{}));
    ASSERT_TRUE(Save(Coins(1)));
    std::vector<uint8_t> file = ReadBytes(File()), backup = ReadBytes(Backup());
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Engine::Log::SetConsoleEnabled(false);
        Engine::LogCapture log;
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};  // less than one record
        setrlimit(RLIMIT_FSIZE, &limit);
        bool saved = Save(NullsRecord());
        bool logged = log.Contains(LogLevel::Error, "Failed to write save data file! exception: cannot write");
        _exit(!saved && logged ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with the error in the log";
    EXPECT_EQ(ReadBytes(File()), file);
    EXPECT_EQ(ReadBytes(Backup()), backup);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Slashway.dat", "Slashway.dat.bak"}));
}

// A child saves in a loop, telling the parent before each save which record it writes, and is
// killed at a random moment; the file must then hold the record before the one it was writing
// or that one. The parent waits by spinning, not by the clock, for a random share of a save.
TEST_F(SaveDataFunctionsTest, KillingASaveAtAnyMomentLeavesTheOldOrTheNewRecord) {
    ASSERT_TRUE(Save(Coins(0)));
    std::mt19937 random(20240601);
    int64_t committed = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Engine::Log::SetConsoleEnabled(false);
            for (int64_t coins = committed + 1;; ++coins) {
                if (write(fds[1], &coins, sizeof coins) != sizeof coins) _exit(1);
                Save(Coins(coins));
            }
        }
        close(fds[1]);
        int64_t started = 0;
        for (int k = 0, n = 1 + int(random() % 3); k < n; ++k) ASSERT_EQ(read(fds[0], &started, sizeof started), 8);
        for (uint32_t spin = random() % 150000; spin > 0; --spin) std::atomic_signal_fence(std::memory_order_seq_cst);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        for (int64_t v; read(fds[0], &v, sizeof v) == sizeof v;) started = v;
        close(fds[0]);
        for (const std::string& name : Names()) killedMidWrite += name.find(".tmp") != std::string::npos ? 1 : 0;
        SaveDataFunctions::RemoveStaleTemporaryFiles(File());

        auto loaded = SaveDataFunctions::LoadWithRecovery(File());
        ASSERT_TRUE(loaded) << "round " << round;
        ASSERT_TRUE(loaded->m_coins == started || loaded->m_coins == started - 1)
            << "round " << round << ": read " << loaded->m_coins << " while writing " << started;
        ASSERT_EQ(*loaded, Coins(loaded->m_coins));
        committed = loaded->m_coins;
    }
    EXPECT_EQ(m_log.Count(LogLevel::Warning), 0u);
    // A save is mostly its flush to disk, so many kills land while the new file is half done
    EXPECT_GT(killedMidWrite, 0);
}

}  // namespace
}  // namespace SaveTests
