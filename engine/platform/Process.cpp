#include "engine/platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/platform/Log.h"

extern char** environ;

namespace Engine {
namespace {

int WaitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

bool Process::SpawnDetached(const std::string& program, const std::vector<std::string>& args,
                            std::function<void(int exitCode)> onExit) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning("PLATFORM", "Could not start " + program + ": " + std::strerror(error));
        return false;
    }
    // The child may outlive the call by a long way (a browser in the foreground), so it is
    // waited on off the main thread; waiting at all keeps it from lingering as a zombie
    try {
        std::thread([pid, onExit = std::move(onExit)] {
            int code = WaitForExit(pid);
            if (onExit) onExit(code);
        }).detach();
    } catch (const std::system_error& e) {
        Log::Warning("PLATFORM", "Started " + program + " but cannot wait on it: " + e.what());
    }
    return true;
}

}  // namespace Engine
