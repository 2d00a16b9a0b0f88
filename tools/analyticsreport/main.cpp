// A designer's summary of what players did, from the event logs the game writes in its data
// folder (analytics-events.jsonl and its rotated files): per level the starts, wins, losses,
// leaves and closed games with the attempts to the first win and the medians at a loss; the
// ads by placement; the skins by how they were unlocked. One log per player.
//
//     analyticsreport LOG [LOG ...] [--png FILE]
#include <cstdio>
#include <string>
#include <vector>

#include "tools/analyticsreport/AnalyticsReport.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "Usage: analyticsreport LOG [LOG ...] [--png FILE]\n"
                 "LOG is an event log (analytics-events.jsonl in the game's data folder, or the folder\n"
                 "itself); its rotated files LOG.1, LOG.2, ... are read with it. One log per player.\n"
                 "--png draws the level funnel.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    std::string png;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--png") {
            if (i + 1 >= argc) return Usage();
            png = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "analyticsreport: unknown option %s\n", arg.c_str());
            return Usage();
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) return Usage();

    std::vector<AnalyticsReport::PlayerLog> logs;
    for (const std::string& path : paths) {
        AnalyticsReport::PlayerLog log;
        std::string error;
        if (!AnalyticsReport::ReadPlayerLog(path, log, error)) {
            std::fprintf(stderr, "analyticsreport: %s\n", error.c_str());
            return 1;
        }
        logs.push_back(std::move(log));
    }
    const AnalyticsReport::Report report = AnalyticsReport::Summarise(logs);
    std::fputs(AnalyticsReport::FormatReport(report).c_str(), stdout);
    if (!png.empty()) {
        const Engine::Image picture = AnalyticsReport::DrawFunnel(report);
        if (!picture.SavePng(png)) {
            std::fprintf(stderr, "analyticsreport: cannot write %s\n", png.c_str());
            return 1;
        }
        std::printf("Wrote the level funnel to %s (%dx%d)\n", png.c_str(), picture.width, picture.height);
    }
    return 0;
}
