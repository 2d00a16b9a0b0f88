#include "engine/assets/DataReport.h"

#include "engine/platform/Log.h"

namespace Engine {

std::string DataIssue::ToString() const {
    std::string text = file.empty() ? "<data>" : file;
    if (!objectPath.empty()) text += ": object \"" + objectPath + "\"";
    if (!key.empty()) text += ": key \"" + key + "\"";
    return text + ": " + message;
}

std::string DataReport::ToString() const {
    std::string text;
    for (const DataIssue& issue : m_issues) text += issue.ToString() + "\n";
    return text;
}

void DataReport::Append(const DataReport& other) {
    m_issues.insert(m_issues.end(), other.m_issues.begin(), other.m_issues.end());
}

void DataReport::Log(std::string_view tag) const {
    for (const DataIssue& issue : m_issues) Log::Error(tag, issue.ToString());
}

}  // namespace Engine
