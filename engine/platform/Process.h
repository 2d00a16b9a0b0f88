#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Starting helper programs (the URL opener). Never through a shell: each argument reaches the
// program exactly as given, whatever characters it holds.
class Process {
public:
    // Starts `program` (looked up on PATH unless it holds a '/') with `args` and returns at once;
    // a background thread reaps the child and then calls onExit, if set, on that thread with the
    // exit code (128 + signal when killed, -1 when it could not be waited on).
    // False when the program could not be started.
    static bool SpawnDetached(const std::string& program, const std::vector<std::string>& args,
                              std::function<void(int exitCode)> onExit = {});
};

}  // namespace Engine
