#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"

namespace AnalyticsReport {

// One line of an event log, as the offline SDKs write it
struct LoggedEvent {
    std::string sdk;
    std::string event;
    double uptime = 0.0;
    nlohmann::ordered_json params;
};

// Everything read from one player's log: the file and the older files it was rotated into,
// oldest first
struct PlayerLog {
    std::string path;
    std::vector<std::string> files;
    std::vector<LoggedEvent> events;
    // Lines that are not a whole event (a run killed while writing, a stray edit), skipped
    int skippedLines = 0;
};

// Reads `path` and its rotated files ("<path>.1" is the newest of those); a folder stands for
// the log in it (a game's data folder). False with `error` set when none of them can be read
bool ReadPlayerLog(const std::string& path, PlayerLog& log, std::string& error);

struct LevelRow {
    int number = 0;  // "level_number": the level's place in the whole run of loops, from 1
    std::string name;
    int started = 0;
    int won = 0;
    int lost = 0;
    int left = 0;
    int closed = 0;
    int playersStarted = 0;
    int playersWon = 0;
    // Per player that won it: the starts up to and including the first won one
    std::vector<int> attemptsToWin;
    std::vector<double> lossTimes;
    std::vector<double> lossProgress;
};

struct AdRow {
    std::string placement;
    int offers = 0;
    int offersAvailable = 0;
    int started = 0;
    int failed = 0;
    int watched = 0;
    int closed = 0;
    double revenue = 0.0;
};

struct Report {
    int players = 0;
    int files = 0;
    int events = 0;
    int skippedLines = 0;
    std::vector<LevelRow> levels;  // by level number
    std::vector<AdRow> ads;        // by placement
    std::map<std::string, int> skinsBySource;
};

Report Summarise(const std::vector<PlayerLog>& logs);

std::optional<double> Median(std::vector<double> values);

// The designer's text: the level table, the ads by placement, the skins by source
std::string FormatReport(const Report& report);

// Where the funnel puts the levels: level i's bars lie in [left + i * slot, left + (i + 1) * slot)
// and stand on `bottom`, at most `plotHeight` tall
struct FunnelGeometry {
    float left = 90.0f;
    float slot = 0.0f;
    float plotHeight = 420.0f;
    float bottom = 510.0f;
};
FunnelGeometry FunnelGeometryFor(const Report& report);

// Per level, the players who started and who won it over the starts (attempts) of all of them
Engine::Image DrawFunnel(const Report& report);

}  // namespace AnalyticsReport
