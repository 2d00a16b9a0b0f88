#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Sdk {

// Where the offline analytics stand-ins write what they receive: one JSON object per line,
//
//     {"time":"2027-01-02T10:45:00.125Z","uptime":12.5,"sdk":"events","event":"level_start","params":{...}}
//
// "time" is the wall clock in UTC, "uptime" the real seconds since start-up (the virtual clock
// in headless runs). The file is capped: a line that would take it past `maxBytes` first moves
// it to "<file>.1" (and "<file>.1" to "<file>.2", ...), keeping `keptFiles` old files, so the
// log never holds more than (keptFiles + 1) x maxBytes. A last line cut short by a killed run
// is dropped when the log is opened again, so every line in the file is whole.
class EventLog {
public:
    static constexpr const char* kFileName = "analytics-events.jsonl";
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;
    static constexpr int kDefaultKeptFiles = 3;

    EventLog(std::string path, std::uintmax_t maxBytes = kDefaultMaxBytes, int keptFiles = kDefaultKeptFiles);

    // `params` is written as given (null, or an object whose keys keep their order). Failures
    // to write are logged once and the game carries on
    void Append(std::string_view sdk, std::string_view event, const nlohmann::ordered_json& params = nullptr);

    const std::string& Path() const { return m_path; }
    // The name of the n-th rotated file (1 is the newest)
    std::string RotatedPath(int n) const { return m_path + "." + std::to_string(n); }

    // Replaces the wall clock for tests; gives the "time" text
    void SetWallClock(std::function<std::string()> clock) { m_wallClock = std::move(clock); }
    static std::string UtcNow();

private:
    void DropTornLastLine();
    void Rotate();
    bool Open();

    std::string m_path;
    std::uintmax_t m_maxBytes;
    int m_keptFiles;
    std::uintmax_t m_size = 0;
    std::ofstream m_file;
    bool m_reportedFailure = false;
    std::function<std::string()> m_wallClock = &EventLog::UtcNow;
};

}  // namespace Sdk
