#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Engine::Tests {

// A fresh, empty folder in the build tree, removed with everything in it
class TempDir {
public:
    TempDir() {
        std::string pattern = std::string(SLASHWAY_TEST_SCRATCH) + "/dir-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) m_path = made;
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace Engine::Tests
