#pragma once

// Debug assertions state preconditions. In development builds a failed one goes to the
// assert handler (by default: an error in the log, and the game carries on); in release
// builds the condition is not evaluated at all. Tests install their own handler.

namespace Engine {

struct AssertInfo {
    const char* expression;
    const char* message;
    const char* file;
    int line;
};

using AssertHandler = void (*)(const AssertInfo& info);

// Installs a handler (nullptr restores the default) and returns the previous one
AssertHandler SetAssertHandler(AssertHandler handler);
void ReportAssert(const AssertInfo& info);
// The default handler: logs the failure with the tag "ASSERT"
void LogAssertHandler(const AssertInfo& info);

// Counts failed assertions while alive, instead of logging them; for tests
class AssertRecorder {
public:
    AssertRecorder();
    ~AssertRecorder();
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;
    int Count() const;
    const char* LastMessage() const;

private:
    AssertHandler m_previous;
};

}  // namespace Engine

#if defined(SLASHWAY_DEVELOPMENT) && SLASHWAY_DEVELOPMENT
#define SW_ASSERT(cond, msg) \
    do { \
        if (!(cond)) ::Engine::ReportAssert({#cond, msg, __FILE__, __LINE__}); \
    } while (false)
#else
#define SW_ASSERT(cond, msg) \
    do { \
    } while (false)
#endif
