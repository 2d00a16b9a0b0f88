#include "common/platform/Files.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace Orvek::Common {
namespace {

constexpr std::string_view kLogTag = "COMMON";

enum class EntryKind { Directory, File };

// Depth-first through `root`; folders that cannot be read are reported and skipped
std::optional<fs::path> SearchTree(const fs::path& root, std::string_view pattern, EntryKind kind,
                                   std::string_view logPrefix) {
    std::error_code error;
    fs::directory_iterator it(root, error);
    if (error) {
        if (error == std::errc::permission_denied)
            Engine::Log::Error(kLogTag, std::string(logPrefix) + "Access denied to directory: " + root.string());
        return std::nullopt;
    }
    std::vector<fs::path> folders;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const fs::directory_entry& entry = *it;
        bool isDirectory = entry.is_directory(error);
        bool wanted = kind == EntryKind::Directory ? isDirectory : entry.is_regular_file(error);
        if (wanted && MatchesPattern(entry.path().filename().string(), pattern)) return entry.path();
        if (isDirectory && !entry.is_symlink(error)) folders.push_back(entry.path());
    }
    for (const fs::path& folder : folders)
        if (auto found = SearchTree(folder, pattern, kind, logPrefix)) return found;
    return std::nullopt;
}

FindResult FindUpwards(const std::string& startDirectory, std::string_view pattern, int level, EntryKind kind,
                       std::string_view logPrefix) {
    std::error_code error;
    fs::path directory = startDirectory.empty() ? fs::path() : fs::absolute(startDirectory, error).lexically_normal();
    while (level >= 0 && !directory.empty()) {
        if (auto found = SearchTree(directory, pattern, kind, logPrefix)) return {true, found->string()};
        if (!directory.has_relative_path()) break;  // the root has no parent
        fs::path parent = directory.parent_path();
        if (parent == directory) break;
        directory = parent;
        --level;
    }
    return {};
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy matching with one back-track point: linear for the patterns people write
    size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

FindResult Directories::Find(const std::string& startDirectory, std::string_view pattern, int searchUpwardsLevel) {
    return FindUpwards(startDirectory, pattern, searchUpwardsLevel, EntryKind::Directory, "[Directories] ");
}

FindResult Files::Find(const std::string& startDirectory, std::string_view pattern, int searchUpwardsLevel) {
    return FindUpwards(startDirectory, pattern, searchUpwardsLevel, EntryKind::File, "[Files] ");
}

FindResult Files::FindInAssets(std::string_view pattern) { return Find(Engine::Assets::Root(), pattern, 0); }

FindResult Files::FindInPlugins(std::string_view pattern) {
    return Find((fs::path(Engine::Assets::Root()) / "Plugins").string(), pattern, 0);
}

void Files::ReplaceAllText(const std::string& path, std::string_view text) {
    fs::path file(path);
    if (!file.has_parent_path()) throw std::logic_error("Path has no directory: " + path);
    fs::create_directories(file.parent_path());
    if (IsBlank(file.filename().string())) throw std::invalid_argument("File name is null or empty. Path: " + path);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), std::streamsize(text.size()));
    if (!out) throw fs::filesystem_error("Could not write the file", file, std::make_error_code(std::errc::io_error));
}

void Files::ReplaceAllText(const std::string& directoryPath, const std::string& fileName, std::string_view text) {
    ReplaceAllText((fs::path(directoryPath) / fileName).string(), text);
}

}  // namespace Orvek::Common
