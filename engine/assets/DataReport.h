#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One problem in authored data, located precisely enough to fix it
struct DataIssue {
    std::string file;        // relative to the asset folder
    std::string objectPath;  // "Level3/Enemies/Walker:Enemy", empty for configuration records
    std::string key;         // "m_weaponDataArray[1].damage"
    std::string message;

    std::string ToString() const;
};

// Collects the problems found while reading data; reading goes on after a problem so one
// pass reports them all
class DataReport {
public:
    void Add(DataIssue issue) { m_issues.push_back(std::move(issue)); }
    bool Ok() const { return m_issues.empty(); }
    const std::vector<DataIssue>& Issues() const { return m_issues; }
    // An issue already added, to amend its message
    DataIssue& Issue(size_t index) { return m_issues.at(index); }
    // One issue per line
    std::string ToString() const;
    void Append(const DataReport& other);
    // Logs every issue as an error with this tag
    void Log(std::string_view tag) const;

private:
    std::vector<DataIssue> m_issues;
};

}  // namespace Engine
