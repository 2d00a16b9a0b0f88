#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tools::LayerCheck {

// The layer of each top-level folder, read from a rules file (see layers.txt)
struct LayerRules {
    std::map<std::string, int> layerOf;  // folder -> layer, 0 the lowest
    std::vector<std::string> outside;    // folders outside the layers
};

// One include that breaks a rule, or a folder that no rule places
struct Violation {
    std::string file;  // path from the root
    int line = 0;      // 0 for a whole folder
    std::string included;
    std::string reason;
};

// The rules in `text`, or nothing with `error` set when a line cannot be read
std::optional<LayerRules> ParseRules(const std::string& text, std::string& error);

// Every #include of the C++ files under `root` that goes up a layer, sideways to a peer, into
// another library's private files (its .cpp files, or anything under a folder named
// `internal` or `detail`, which belongs to the folder holding it), into a folder outside the
// layers, or not from the root. Build folders (holding a CMakeCache.txt or CMakeFiles) and
// hidden folders are skipped
std::vector<Violation> CheckTree(const std::filesystem::path& root, const LayerRules& rules);

// "file:line: #include "x": reason"
std::string Describe(const Violation& violation);

}  // namespace Tools::LayerCheck
