#include "engine/platform/Assert.h"

#include <atomic>
#include <string>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

std::atomic<AssertHandler> g_handler{&LogAssertHandler};
std::atomic<int> g_recorded{0};
std::atomic<const char*> g_lastMessage{""};

void RecordingHandler(const AssertInfo& info) {
    g_recorded.fetch_add(1);
    g_lastMessage.store(info.message ? info.message : "");
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    return g_handler.exchange(handler ? handler : &LogAssertHandler);
}

void ReportAssert(const AssertInfo& info) { g_handler.load()(info); }

void LogAssertHandler(const AssertInfo& info) {
    std::string text = std::string("Assertion failed: ") + info.expression;
    if (info.message && *info.message) text += std::string(" (") + info.message + ")";
    text += std::string(" at ") + info.file + ":" + std::to_string(info.line);
    Log::Error("ASSERT", text);
}

AssertRecorder::AssertRecorder() {
    g_recorded.store(0);
    g_lastMessage.store("");
    m_previous = SetAssertHandler(&RecordingHandler);
}

AssertRecorder::~AssertRecorder() { SetAssertHandler(m_previous); }

int AssertRecorder::Count() const { return g_recorded.load(); }
const char* AssertRecorder::LastMessage() const { return g_lastMessage.load(); }

}  // namespace Engine
