#pragma once

#include <string>
#include <string_view>

namespace Orvek::Common {

struct FindResult {
    bool found = false;
    std::string path;
};

// Searching a tree for a directory or file name, upwards from a start folder. `pattern` is a
// name or a search pattern with "*" and "?". Level 0 searches the start folder's tree; each
// further level also searches the tree of the next parent up. A folder that cannot be read
// is logged and passed over.
class Directories {
public:
    static FindResult Find(const std::string& startDirectory, std::string_view pattern, int searchUpwardsLevel);
};

class Files {
public:
    static FindResult Find(const std::string& startDirectory, std::string_view pattern, int searchUpwardsLevel);
    // In the asset folder's tree
    static FindResult FindInAssets(std::string_view pattern);
    // In the asset folder's "Plugins" tree
    static FindResult FindInPlugins(std::string_view pattern);

    // Writes `text` as the whole file, creating its folder. A path without a folder is an
    // std::logic_error; a blank file name an std::invalid_argument "File name is null or
    // empty. Path: " and the path. Write failures are std::filesystem errors.
    static void ReplaceAllText(const std::string& path, std::string_view text);
    static void ReplaceAllText(const std::string& directoryPath, const std::string& fileName, std::string_view text);
};

// "*" any run of characters, "?" one character; the rest compares exactly
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace Orvek::Common
