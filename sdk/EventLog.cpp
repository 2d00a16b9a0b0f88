/*
 * Appends events to a file as JSON, one object per line, and moves the file aside when the next
 * line would pass the byte cap. The constructor repairs the end of an existing file before
 * anything is appended. Append then builds the line, opens the file on first use and rotates if
 * needed. The running size in m_size drives rotation, so Open, Rotate and Append all keep it up to
 * date.
 */
#include "sdk/EventLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Sdk {
namespace {

constexpr const char* kTag = "SDK";
namespace fs = std::filesystem;

// The offset just past the last newline of the first `size` bytes, 0 when there is none
std::uintmax_t EndOfLastWholeLine(std::ifstream& file, std::uintmax_t size) {
    std::vector<char> block(4096);
    // Searches backwards in blocks, so a large log is not read whole. For 5000 bytes the first
    // block covers 904 to 4999, and the second, if needed, 0 to 903.
    std::uintmax_t end = size;
    while (end > 0) {
        const std::uintmax_t start = end > block.size() ? end - block.size() : 0;
        file.seekg(std::streamoff(start));
        file.read(block.data(), std::streamsize(end - start));
        for (std::uintmax_t i = end - start; i > 0; --i)
            if (block[i - 1] == '\n') return start + i;
        end = start;
    }
    return 0;
}

}  // namespace

EventLog::EventLog(std::string path, std::uintmax_t maxBytes, int keptFiles)
    : m_path(std::move(path)),
      m_maxBytes(maxBytes > 0 ? maxBytes : kDefaultMaxBytes),
      m_keptFiles(keptFiles > 0 ? keptFiles : 1) {
    DropTornLastLine();
}

std::string EventLog::UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const unsigned millis = unsigned(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    // The remainder bounds the number to three digits, so the text fits the buffer: 7 milliseconds
    // become ".007Z".
    std::snprintf(fraction, sizeof fraction, ".%03uZ", millis % 1000u);
    return std::string(date) + fraction;
}

// A run killed in the middle of a write leaves a line without its newline; cutting the file
// back to the last whole line keeps every line readable and the next one on a line of its own
void EventLog::DropTornLastLine() {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(m_path, error);
    if (error || size == 0) return;
    std::ifstream file(m_path, std::ios::binary);
    const std::uintmax_t end = EndOfLastWholeLine(file, size);
    file.close();
    // A file that ends in a newline is left as it is; one without any newline has end 0 and is cut
    // to nothing.
    if (end == size) return;
    fs::resize_file(m_path, end, error);
    if (error)
        Engine::Log::Warning(kTag, "Event log " + m_path + ": could not drop the torn last line: " + error.message());
    else
        Engine::Log::Warning(kTag, "Event log " + m_path + ": dropped a torn last line of " +
                                       std::to_string(size - end) + " bytes");
}

bool EventLog::Open() {
    if (m_file.is_open()) return true;
    std::error_code error;
    const fs::path parent = fs::path(m_path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, error);
    m_file.open(m_path, std::ios::binary | std::ios::app);
    if (!m_file) return false;
    // Appending continues an existing file, so its present length has to count towards the cap.
    m_size = fs::file_size(m_path, error);
    if (error) m_size = 0;
    return true;
}

void EventLog::Rotate() {
    m_file.close();
    std::error_code error;
    fs::remove(RotatedPath(m_keptFiles), error);
    // Runs from the oldest file down so that each rename finds its target free. With three kept
    // files, 3 is deleted, 2 becomes 3, 1 becomes 2, and the live file then becomes 1.
    for (int n = m_keptFiles - 1; n >= 1; --n)
        if (fs::exists(RotatedPath(n), error)) fs::rename(RotatedPath(n), RotatedPath(n + 1), error);
    fs::rename(m_path, RotatedPath(1), error);
    m_size = 0;
}

void EventLog::Append(std::string_view sdk, std::string_view event, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json entry;
    entry["time"] = m_wallClock();
    entry["uptime"] = Engine::Time::RealtimeSinceStartupAsDouble();
    entry["sdk"] = sdk;
    entry["event"] = event;
    entry["params"] = params;
    // Invalid UTF-8 in a parameter must not throw out of an analytics call
    const std::string line = entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // Such a line would not fit even an empty file, so it is dropped before a rotation could push
    // out older events for it.
    if (line.size() > m_maxBytes) {
        Engine::Log::Warning(kTag, "Event log: dropped \"" + std::string(event) + "\", " + std::to_string(line.size()) +
                                       " bytes is more than the log's cap");
        return;
    }
    if (!Open()) {
        if (!m_reportedFailure) Engine::Log::Error(kTag, "Event log: cannot write " + m_path);
        m_reportedFailure = true;
        return;
    }
    // Reaching the cap exactly is allowed: with a cap of 1000 and 900 bytes written, a line of 100
    // stays and one of 101 rotates.
    if (m_size > 0 && m_size + line.size() > m_maxBytes) {
        Rotate();
        if (!Open()) return;
    }
    m_file.write(line.data(), std::streamsize(line.size()));
    // Flushed per event, so a line does not wait in the stream's buffer where a killed process
    // would lose it.
    m_file.flush();
    if (!m_file) {
        if (!m_reportedFailure) Engine::Log::Error(kTag, "Event log: writing " + m_path + " failed");
        m_reportedFailure = true;
        // Closing makes the next Append reopen the file and measure its size again, so logging can
        // resume after a passing failure.
        m_file.close();
        return;
    }
    m_size += line.size();
}

}  // namespace Sdk
