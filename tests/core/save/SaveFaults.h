#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/platform/Log.h"

namespace SaveTests {

// Runs `body` in a child process and returns what it returned (an int in 0..255)
template <class Body>
int AsAnotherProcess(const Body& body) {
    pid_t pid = fork();
    if (pid == 0) {
        Engine::Log::SetConsoleEnabled(false);
        _exit(body() & 0xFF);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `body` in a child process that, when the tests run as root, first becomes an ordinary
// user, so that file permissions apply to it; returns the text `body` returned (empty for
// success by the callers' convention)
template <class Body>
std::string AsAnotherUser(const Body& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Engine::Log::SetConsoleEnabled(false);
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        std::string out = body();
        ssize_t ignored = write(fds[1], out.data(), out.size());
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "the child failed";
    return out;
}

}  // namespace SaveTests
