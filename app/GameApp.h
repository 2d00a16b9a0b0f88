#pragma once

#include "app/CommandLine.h"

namespace Slashway {

// Sets the platform up from the command line, builds the first scene and runs the frame
// loop in a window or headless. Returns the process exit code.
int RunGame(const CommandLine& options);

}  // namespace Slashway
