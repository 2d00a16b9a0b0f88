#pragma once

// Scratch folders for tests. Two checkouts may test on one machine at the same time, and
// ctest runs cases side by side: a folder is named by its prefix, the process and the case,
// and goes away when the process ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace TestSupport {

namespace Detail {
class ScratchFolders {
public:
    static ScratchFolders& Instance() {
        static ScratchFolders folders;
        return folders;
    }
    void Keep(const std::filesystem::path& folder) {
        std::lock_guard lock(m_mutex);
        for (const auto& known : m_folders) {
            if (known == folder) return;
        }
        m_folders.push_back(folder);
    }
    ~ScratchFolders() {
        std::error_code ignored;
        for (const auto& folder : m_folders) std::filesystem::remove_all(folder, ignored);
    }

private:
    std::mutex m_mutex;
    std::vector<std::filesystem::path> m_folders;
};
}  // namespace Detail

// An empty folder of this process and case: "<tmp>/<prefix><pid>-<case>", removed at exit
inline std::filesystem::path FreshScratchFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + std::to_string(::getpid()) + "-" + (info ? info->name() : "outside-a-case");
    // A parameterised case is called "Name/0"
    std::replace(name.begin(), name.end(), '/', '_');
    std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Detail::ScratchFolders::Instance().Keep(folder);
    return folder;
}

}  // namespace TestSupport
