#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string tag;  // subsystem, e.g. "EVENTS"
    std::string message;
};

// The engine's log: every line carries a level and a subsystem tag.
// Lines go to the console (stderr) and to every installed sink.
class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Info(std::string_view tag, std::string_view message);
    static void Warning(std::string_view tag, std::string_view message);
    static void Error(std::string_view tag, std::string_view message);
    static void Write(LogLevel level, std::string_view tag, std::string_view message);

    // Returns an id for RemoveSink
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not printed to the console (sinks still get them)
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

    static std::string_view LevelName(LogLevel level);
};

// Records every line logged while it is alive; tests read it back
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return m_records; }
    // True if a line of this level contains the text (any level when level is omitted)
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_records.clear(); }

private:
    std::vector<LogRecord> m_records;
    int m_sinkId = -1;
};

}  // namespace Engine
