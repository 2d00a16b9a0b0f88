#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Slashway::ParseResult parsed = Slashway::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "slashway: %s\n%s", parsed.error.c_str(), Slashway::UsageText());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::printf("%s", Slashway::UsageText());
        return 0;
    }
    if (parsed.options.showVersion) {
        std::printf("%s %s\n", std::string(Engine::Application::ProductName()).c_str(),
                    std::string(Engine::Application::Version()).c_str());
        return 0;
    }
    return Slashway::RunGame(parsed.options);
}
