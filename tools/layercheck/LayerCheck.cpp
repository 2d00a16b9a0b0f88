/*
 * Reads the #include lines of a source tree and judges each against a table of folder layers.
 * ParseRules turns the rules text into that table; CheckTree hands it to a Checker, which lists
 * the top-level folders, gathers their C++ files, pulls out the includes and passes them one by
 * one to Judge. Judge returns the first broken rule or nothing, so an include yields at most one
 * violation. Paths are compared as text relative to the root with forward slashes, and the
 * ownership tests depend on that form.
 */
#include "tools/layercheck/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace Tools::LayerCheck {
namespace {

// Matched with case, as are the source extensions below: "X.CPP" would not be read.
const std::set<std::string> kCppExtensions = {".h", ".hpp", ".inl", ".cpp", ".cc", ".cxx", ".c"};
const std::set<std::string> kSourceExtensions = {".cpp", ".cc", ".cxx", ".c"};

// Empty parts are dropped, so doubled, leading or trailing separators do not matter: "a//b/" gives
// "a" and "b".
std::vector<std::string> Split(const std::string& path, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(path);
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool IsSkippedFolder(const fs::path& dir) {
    std::string name = dir.filename().string();
    // A build folder has its cache, or while it is first configured at least its CMakeFiles
    return name.empty() || name[0] == '.' || fs::exists(dir / "CMakeCache.txt") || fs::exists(dir / "CMakeFiles");
}

// The C++ files under `dir`, as paths from `root`, build and hidden folders left out
std::vector<std::string> CppFilesUnder(const fs::path& root, const fs::path& dir) {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && IsSkippedFolder(it->path())) {
            // Without this the iterator would still go down into the folder just skipped.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && kCppExtensions.count(it->path().extension().string()))
            files.push_back(fs::relative(it->path(), root).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the results the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

struct Include {
    int line;
    bool quoted;
    std::string path;
};

// The #include lines of a file, block comments and line comments left out
std::vector<Include> IncludesOf(const fs::path& file) {
    // The # must be the first thing on the line after blanks, which is what leaves out an include
    // behind "//". Group 1 is the opening mark, group 2 the path.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::ifstream in(file);
    bool inComment = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before anything can skip the line, so that lines inside comments still move the
        // number along.
        ++number;
        if (inComment) {
            size_t end = line.find("*/");
            if (end == std::string::npos) continue;
            // What follows the end of the comment is still code and may hold an include.
            line = line.substr(end + 2);
            inComment = false;
        }
        std::smatch match;
        if (std::regex_search(line, match, kInclude)) includes.push_back({number, match[1] == "\"", match[2]});
        size_t open = line.rfind("/*");
        if (open != std::string::npos && line.find("*/", open) == std::string::npos) inComment = true;
    }
    return includes;
}

// The folder that owns a private path ("flow/internal/X.h" -> "flow"), or nothing
std::optional<std::string> PrivateOwner(const std::vector<std::string>& parts) {
    // Starts at 1 because a private folder needs an owner before it, and stops short of the last
    // part, which is the file name. The outermost private folder wins:
    // "flow/internal/a/detail/X.h" belongs to "flow", not to "flow/internal/a".
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        if (parts[i] != "internal" && parts[i] != "detail") continue;
        std::string owner = parts[0];
        for (size_t j = 1; j < i; ++j) owner += "/" + parts[j];
        return owner;
    }
    return std::nullopt;
}

std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Serves for one Run, which moves the findings out. It keeps a reference to the rules, so they
// must outlive it.
class Checker {
public:
    // Takes in just the folders directly under the root; source files lying in the root itself are
    // not checked.
    Checker(const fs::path& root, const LayerRules& rules) : m_root(root), m_rules(rules) {
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.is_directory()) m_treeFolders.insert(entry.path().filename().string());
    }

    std::vector<Violation> Run() {
        for (const std::string& folder : m_treeFolders) {
            // The top folder is tested here because CppFilesUnder tests only the folders below the
            // one it is given.
            if (IsSkippedFolder(m_root / folder) || IsOutside(folder)) continue;
            std::vector<std::string> files = CppFilesUnder(m_root, m_root / folder);
            if (files.empty()) continue;
            // A folder needs a layer only once it holds C++ files. Stopping here also guarantees
            // that Judge finds a layer for the including folder.
            if (!m_rules.layerOf.count(folder)) {
                m_found.push_back({folder + "/", 0, "", "holds C++ files but has no layer in the rules"});
                continue;
            }
            for (const std::string& file : files) CheckFile(folder, file);
        }
        return std::move(m_found);
    }

private:
    bool IsOutside(const std::string& folder) const {
        return std::find(m_rules.outside.begin(), m_rules.outside.end(), folder) != m_rules.outside.end();
    }

    void CheckFile(const std::string& folder, const std::string& file) {
        for (const Include& include : IncludesOf(m_root / file)) {
            std::optional<std::string> reason = Judge(folder, file, include);
            if (reason) m_found.push_back({file, include.line, include.path, *reason});
        }
    }

    // The order of the tests decides which reason is given when an include breaks several rules.
    std::optional<std::string> Judge(const std::string& folder, const std::string& file, const Include& include) const {
        std::vector<std::string> parts = Split(include.path, '/');
        // A path counts as one of the tree's own when its first part is a folder on disk or in the
        // rules. <nlohmann/json.hpp> is then left alone, while angle brackets around a tree path
        // do not exempt it.
        bool named = parts.size() > 1 &&
                     (m_treeFolders.count(parts[0]) || m_rules.layerOf.count(parts[0]) || IsOutside(parts[0]));
        if (!named) {
            // Angle brackets name libraries outside the tree
            if (!include.quoted) return std::nullopt;
            return "does not name a path from the repository root";
        }
        // Dots would let a path reach another folder than its first part says, and the tests below
        // go by that part.
        if (std::find(parts.begin(), parts.end(), "..") != parts.end() ||
            std::find(parts.begin(), parts.end(), ".") != parts.end())
            return "does not name a path from the repository root";

        const std::string& target = parts[0];
        if (IsOutside(target)) return "reaches " + target + "/, which is outside the layers";
        // A source file may be included from its own directory only: "flow/a.cpp" from
        // "flow/b.cpp" passes, from "flow/sub/b.cpp" it does not.
        if (kSourceExtensions.count(fs::path(include.path).extension().string()) &&
            ParentOf(include.path) != ParentOf(file))
            return "includes a source file of another library";
        // The includer must sit somewhere under the owner. The added "/" keeps "flowers/X.cpp"
        // from passing as part of "flow".
        if (std::optional<std::string> owner = PrivateOwner(parts))
            if (file.rfind(*owner + "/", 0) != 0) return "reaches into the private files of " + *owner + "/";
        // Comes after the private-file tests, so those hold between subfolders of one top-level
        // folder as well.
        if (target == folder) return std::nullopt;

        auto layer = m_rules.layerOf.find(target);
        if (layer == m_rules.layerOf.end()) return "reaches " + target + "/, which has no layer in the rules";
        int own = m_rules.layerOf.at(folder);
        if (layer->second == own) return "includes its peer " + target + "/ (the same layer as " + folder + "/)";
        if (layer->second > own) return "goes up a layer: " + target + "/ sits above " + folder + "/";
        return std::nullopt;
    }

    fs::path m_root;
    const LayerRules& m_rules;
    std::set<std::string> m_treeFolders;
    std::vector<Violation> m_found;
};

}  // namespace

// Each line with folders on it is one layer, lowest first: "core" and then "engine audio" puts
// core in 0 and both others in 1. A line starting with "outside:" lists folders without a layer.
std::optional<LayerRules> ParseRules(const std::string& text, std::string& error) {
    LayerRules rules;
    std::stringstream stream(text);
    int number = 0;
    int layer = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        // Cuts off a comment; without a '#' find gives npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        bool outside = line.rfind("outside:", 0) == 0;
        if (outside) line = line.substr(8);
        std::vector<std::string> folders = Split(std::regex_replace(line, std::regex(R"(\s+)"), " "), ' ');
        if (folders.empty()) continue;
        for (const std::string& folder : folders) {
            // Folders are stored as they are read, so this also catches a name repeated within one
            // line, or named both in a layer and outside.
            if (rules.layerOf.count(folder) ||
                std::find(rules.outside.begin(), rules.outside.end(), folder) != rules.outside.end()) {
                error = "line " + std::to_string(number) + ": " + folder + " is named twice";
                return std::nullopt;
            }
            if (folder.find('/') != std::string::npos) {
                error = "line " + std::to_string(number) + ": " + folder + " is not a top-level folder";
                return std::nullopt;
            }
            if (outside) rules.outside.push_back(folder);
            else rules.layerOf[folder] = layer;
        }
        // Blank, comment and "outside:" lines use up no layer number.
        if (!outside) ++layer;
    }
    if (rules.layerOf.empty()) {
        error = "no layers";
        return std::nullopt;
    }
    return rules;
}

std::vector<Violation> CheckTree(const fs::path& root, const LayerRules& rules) {
    std::vector<Violation> found = Checker(root, rules).Run();
    // A line gives at most one violation, so file and line are enough for a fixed order.
    std::sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

std::string Describe(const Violation& violation) {
    if (violation.line == 0) return violation.file + ": " + violation.reason;
    return violation.file + ":" + std::to_string(violation.line) + ": #include \"" + violation.included +
           "\": " + violation.reason;
}

}  // namespace Tools::LayerCheck
