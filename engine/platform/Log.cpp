#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARNING";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

void Log::Info(std::string_view tag, std::string_view message) { Write(LogLevel::Info, tag, message); }
void Log::Warning(std::string_view tag, std::string_view message) { Write(LogLevel::Warning, tag, message); }
void Log::Error(std::string_view tag, std::string_view message) { Write(LogLevel::Error, tag, message); }

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.consoleEnabled && level >= state.consoleLevel) {
        std::fprintf(stderr, "%.*s: [%.*s] %.*s\n", int(LevelName(level).size()), LevelName(level).data(),
                     int(tag.size()), tag.data(), int(message.size()), message.data());
    }
    if (state.sinks.empty()) return;
    LogRecord record{level, std::string(tag), std::string(message)};
    // A sink may add or remove sinks; walk a copy so that cannot invalidate the loop
    auto sinks = state.sinks;
    for (auto& [id, sink] : sinks) sink(record);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    m_sinkId = Log::AddSink([this](const LogRecord& record) { m_records.push_back(record); });
}

LogCapture::~LogCapture() { Log::RemoveSink(m_sinkId); }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& r : m_records)
        if (r.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& r : m_records)
        if (r.level == level && r.message.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& r : m_records) n += r.level == level;
    return n;
}

}  // namespace Engine
