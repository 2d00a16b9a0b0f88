/*
 * Turns players' event logs into a summary, printed as text tables or drawn as a bar chart of
 * levels. ReadPlayerLog loads one player's files into a PlayerLog, Summarise folds the logs into
 * one Report, and FormatReport and DrawFunnel both only read that Report. Events must stay in the
 * order they were logged, because the attempts before a win are counted by walking through them.
 * Summarise also sorts the level and ad rows, and both outputs rely on that order.
 */
#include "tools/analyticsreport/AnalyticsReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "tools/levelmap/Canvas.h"

namespace AnalyticsReport {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The file the game's offline SDKs write in its data folder
constexpr const char* kLogFileName = "analytics-events.jsonl";

// A missing key or a value of another type gives `otherwise`, so a caller can pass a value such as
// -1 to recognise it. A fractional number is cut to its whole part, 3.7 to 3.
int IntParam(const ordered_json& params, const char* key, int otherwise = 0) {
    auto it = params.find(key);
    return it != params.end() && it->is_number() ? it->get<int>() : otherwise;
}

double NumberParam(const ordered_json& params, const char* key, double otherwise = 0.0) {
    auto it = params.find(key);
    return it != params.end() && it->is_number() ? it->get<double>() : otherwise;
}

// Missing and non-text values both come back empty, so callers need a single check for "no value".
std::string TextParam(const ordered_json& params, const char* key) {
    auto it = params.find(key);
    return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads one file's lines into `log`; false when it cannot be opened
bool ReadLines(const std::string& file, PlayerLog& log) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // The last argument turns exceptions off: a broken line, such as one cut short while being
        // written, comes back as discarded and is counted instead of ending the read.
        ordered_json parsed = ordered_json::parse(line, nullptr, false);
        // The checks run left to right, so "event" is looked up only in an object that is known to
        // have it.
        if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("event") || !parsed["event"].is_string()) {
            ++log.skippedLines;
            continue;
        }
        LoggedEvent event;
        event.sdk = TextParam(parsed, "sdk");
        event.event = parsed["event"].get<std::string>();
        event.uptime = NumberParam(parsed, "uptime");
        // `params` ends up as an object whatever the line held, which lets Summarise look up keys
        // in it without checking its type.
        if (auto it = parsed.find("params"); it != parsed.end() && it->is_object()) event.params = *it;
        else event.params = ordered_json::object();
        log.events.push_back(std::move(event));
    }
    return true;
}

// Finds the row whose key field equals `key`, or appends an empty one with that key. The member
// pointer names the key field, so levels keyed by number and ads keyed by placement share this
// code. The reference points into the vector: a later call on the same vector may append and move
// the rows, so finish with one row before asking for the next.
template <typename Row, typename Key>
Row& RowOf(std::vector<Row>& rows, const Key& key, Key Row::*member) {
    for (Row& row : rows)
        if (row.*member == key) return row;
    rows.push_back({});
    rows.back().*member = key;
    return rows.back();
}

// Shows "-" for a median of no values, which keeps it apart from a real 0. `format` must take
// exactly one double.
std::string Cell(const std::optional<double>& value, const char* format) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

}  // namespace

// Clears `log` first, so one that is reused carries nothing over. `error` is set only when the
// result is false, and `log` may then already hold the events of the files read before the
// failure.
bool ReadPlayerLog(const std::string& given, PlayerLog& log, std::string& error) {
    log = {};
    // Passing an error code picks the overloads that do not throw; a path that cannot be examined
    // then counts as not being there.
    std::error_code ignored;
    // A data folder stands for the log in it
    const std::string path = fs::is_directory(given, ignored) ? (fs::path(given) / kLogFileName).string() : given;
    log.path = path;
    // Filled from ".1" upwards until a number is missing, each file going in at the front: with
    // ".1" and ".2" present the order is ".2", ".1", then the current log.
    std::vector<std::string> files;
    // The rotation keeps a few files; read as many as are there, the oldest first
    for (int n = 1; fs::exists(path + "." + std::to_string(n), ignored); ++n)
        files.insert(files.begin(), path + "." + std::to_string(n));
    // The current log holds the newest events and so goes last. It may be missing while rotated
    // files exist; those are then read alone.
    if (fs::exists(path, ignored)) files.push_back(path);
    if (files.empty()) {
        error = "no event log at \"" + path + "\"";
        return false;
    }
    for (const std::string& file : files) {
        if (!ReadLines(file, log)) {
            error = "cannot read \"" + file + "\"";
            return false;
        }
        log.files.push_back(file);
    }
    return true;
}

// Takes a copy, so sorting leaves the caller's list as it was. An even count gives the mean of the
// middle two: 2, 3, 5, 8 gives 4. No values give no median rather than 0.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Makes one pass over each log, adding to rows shared by all players. Plain counts such as
// `started` grow with each event, while the playersStarted and playersWon counts grow at most once
// per log and level.
Report Summarise(const std::vector<PlayerLog>& logs) {
    Report report;
    report.players = int(logs.size());
    for (const PlayerLog& log : logs) {
        report.files += int(log.files.size());
        report.events += int(log.events.size());
        report.skippedLines += log.skippedLines;
        // These live for one log, so attempts and first wins are counted per player and never
        // carry over to the next.
        std::map<int, int> startsSoFar;
        std::set<int> startedHere, wonHere;
        for (const LoggedEvent& e : log.events) {
            const ordered_json& p = e.params;
            // Revenue arrives from a different SDK than the other ad events, with its placement
            // nested under "additional". It is added to the same rows, so one placement shows its
            // offers and its revenue together.
            if (e.sdk == "attribution" && e.event == "ad_revenue") {
                std::string placement;
                if (auto it = p.find("additional"); it != p.end() && it->is_object())
                    placement = TextParam(*it, "placement");
                RowOf(report.ads, placement.empty() ? std::string("(none)") : placement, &AdRow::placement).revenue +=
                    NumberParam(p, "revenue");
                continue;
            }
            // From here on a single SDK counts, so an event of the same name logged through
            // another one is not added a second time.
            if (e.sdk != "events") continue;
            if (e.event == "level_start" || e.event == "level_finish") {
                // -1 stands for a missing number, and events without a usable one are dropped;
                // level 0 is kept.
                const int number = IntParam(p, "level_number", -1);
                if (number < 0) continue;
                LevelRow& row = RowOf(report.levels, number, &LevelRow::number);
                // The first name that is not empty stays, even if later events carry another.
                if (row.name.empty()) row.name = TextParam(p, "level_name");
                if (e.event == "level_start") {
                    ++row.started;
                    ++startsSoFar[number];
                    // insert reports true only when the number is new to the set, so repeated
                    // starts by this player add one player.
                    if (startedHere.insert(number).second) ++row.playersStarted;
                    continue;
                }
                const std::string result = TextParam(p, "result");
                if (result == "win") {
                    ++row.won;
                    // Only a player's first win on a level records attempts: start, lose, start,
                    // win gives 2. Later wins raise `won` alone. A log whose start is missing
                    // would give 0, so the count is raised to 1.
                    if (wonHere.insert(number).second) {
                        ++row.playersWon;
                        row.attemptsToWin.push_back(std::max(startsSoFar[number], 1));
                    }
                } else if (result == "lose") {
                    ++row.lost;
                    // Only losses feed these two lists, so the medians in the report describe lost
                    // attempts; a loss logged without a time or progress enters as 0.
                    row.lossTimes.push_back(NumberParam(p, "time"));
                    row.lossProgress.push_back(NumberParam(p, "progress"));
                } else if (result == "leave") {
                    ++row.left;
                } else if (result == "game_closed") {
                    ++row.closed;
                }
            } else if (e.event == "video_ads_available") {
                AdRow& row = RowOf(report.ads, TextParam(p, "placement"), &AdRow::placement);
                ++row.offers;
                // The comparison adds 1 or 0, so offersAvailable never exceeds offers.
                row.offersAvailable += TextParam(p, "result") == "success";
            } else if (e.event == "video_ads_started") {
                AdRow& row = RowOf(report.ads, TextParam(p, "placement"), &AdRow::placement);
                // Any result other than "fail" counts as a start.
                if (TextParam(p, "result") == "fail") ++row.failed;
                else ++row.started;
            } else if (e.event == "video_ads_watch") {
                AdRow& row = RowOf(report.ads, TextParam(p, "placement"), &AdRow::placement);
                // Each watch event is one ad closed; `watched` counts those among them that were
                // seen to the end according to their result.
                ++row.closed;
                row.watched += TextParam(p, "result") == "watched";
            } else if (e.event == "skin_unlock") {
                const std::string source = TextParam(p, "unlock_type");
                ++report.skinsBySource[source.empty() ? "(none)" : source];
            }
        }
    }
    // Rows were appended in the order the logs first mentioned them; sorting makes the output
    // independent of the order in which logs are given.
    std::sort(report.levels.begin(), report.levels.end(),
              [](const LevelRow& a, const LevelRow& b) { return a.number < b.number; });
    std::sort(report.ads.begin(), report.ads.end(),
              [](const AdRow& a, const AdRow& b) { return a.placement < b.placement; });
    return report;
}

std::string FormatReport(const Report& report) {
    std::string out;
    // Reused for each formatted row; snprintf cuts anything longer than 255 characters.
    char line[256];
    std::snprintf(line, sizeof line, "%d player log%s, %d file%s, %d events, %d line%s skipped\n", report.players,
                  report.players == 1 ? "" : "s", report.files, report.files == 1 ? "" : "s", report.events,
                  report.skippedLines, report.skippedLines == 1 ? "" : "s");
    out += line;

    out += "\nLevels\n";
    // The column widths here repeat those of the row format below, so the two have to be changed
    // together.
    std::snprintf(line, sizeof line, "%6s  %-22s %8s %5s %5s %5s %7s %9s %10s %10s\n", "level", "name", "started",
                  "won", "lost", "left", "closed", "attempts", "loss time", "loss prog");
    out += line;
    int started = 0, won = 0, lost = 0, left = 0, closed = 0;
    for (const LevelRow& row : report.levels) {
        std::vector<double> attempts(row.attemptsToWin.begin(), row.attemptsToWin.end());
        // The strings made by Cell live until the end of this statement, which is long enough for
        // the pointers handed to snprintf.
        std::snprintf(line, sizeof line, "%6d  %-22s %8d %5d %5d %5d %7d %9s %10s %10s\n", row.number,
                      row.name.empty() ? "?" : row.name.c_str(), row.started, row.won, row.lost, row.left, row.closed,
                      Cell(Median(attempts), "%.0f").c_str(), Cell(Median(row.lossTimes), "%.0f s").c_str(),
                      Cell(Median(row.lossProgress), "%.0f %%").c_str());
        out += line;
        started += row.started;
        won += row.won;
        lost += row.lost;
        left += row.left;
        closed += row.closed;
    }
    std::snprintf(line, sizeof line, "Totals: %zu levels, %d started, %d won, %d lost, %d left, %d closed\n",
                  report.levels.size(), started, won, lost, left, closed);
    out += line;
    out += "(attempts: the median number of starts up to the first win; loss time and progress: medians)\n";

    out += "\nAds by placement\n";
    std::snprintf(line, sizeof line, "  %-24s %7s %9s %8s %7s %8s %7s %12s\n", "placement", "offers", "available",
                  "started", "failed", "closed", "watched", "revenue USD");
    out += line;
    if (report.ads.empty()) out += "  (none)\n";
    double revenue = 0.0;
    for (const AdRow& row : report.ads) {
        std::snprintf(line, sizeof line, "  %-24s %7d %9d %8d %7d %8d %7d %12.4f\n", row.placement.c_str(), row.offers,
                      row.offersAvailable, row.started, row.failed, row.closed, row.watched, row.revenue);
        out += line;
        // Sums the exact amounts, so the total can differ in the last digit from adding up the
        // rounded rows.
        revenue += row.revenue;
    }
    std::snprintf(line, sizeof line, "Revenue: %.4f USD\n", revenue);
    out += line;

    out += "\nSkins unlocked by source\n";
    if (report.skinsBySource.empty()) out += "  (none)\n";
    for (const auto& [source, count] : report.skinsBySource) {
        std::snprintf(line, sizeof line, "  %-24s %d\n", source.c_str(), count);
        out += line;
    }
    return out;
}

// Shares a width of 1100 among the levels within limits: 20 levels get 55 each, 5 would get 220
// and are held at 100, 100 would get 11 and are raised to 14. Counting at least one level avoids
// dividing by zero for an empty report.
FunnelGeometry FunnelGeometryFor(const Report& report) {
    FunnelGeometry geometry;
    const int count = std::max<int>(int(report.levels.size()), 1);
    geometry.slot = std::clamp(1100.0f / float(count), 14.0f, 100.0f);
    return geometry;
}

// Draws from back to front, since later fills cover earlier ones: grid, bars, axis, then the
// legend. The y coordinate grows downwards, so a bar runs from y(value) down to `bottom`.
Engine::Image DrawFunnel(const Report& report) {
    using Engine::Color32;
    const Color32 kInk(40, 40, 48, 255), kGrid(222, 224, 230, 255), kStarts(200, 204, 214, 255),
        kPlayers(70, 130, 220, 255), kWon(60, 170, 90, 255);
    const int count = std::max<int>(int(report.levels.size()), 1);
    const FunnelGeometry geometry = FunnelGeometryFor(report);
    const float slot = geometry.slot, left = geometry.left;
    const float plotHeight = geometry.plotHeight, bottom = geometry.bottom, top = bottom - plotHeight;
    const struct {
        Color32 color;
        const char* label;
    } legend[] = {{kPlayers, "players who started"}, {kWon, "players who won"}, {kStarts, "starts (all attempts)"}};
    // An entry takes 60 plus its text: the label starts 30 in, after a swatch of 22, and 30 more
    // separate it from the next. The drawing loop below advances by the same sum.
    float legendWidth = 0.0f;
    for (const auto& entry : legend) legendWidth += 60.0f + LevelMap::Canvas::TextWidth(entry.label);
    // Takes the wider of bars and legend, so a report with few levels does not cut the legend off.
    const int width = int(left + std::max(slot * float(count), legendWidth) + 40.0f);
    LevelMap::Canvas canvas(width, int(bottom + 110.0f), Color32(250, 250, 252, 255));

    // Starts at 1 so that a report without levels still gets a scale and y never divides by zero.
    int highest = 1;
    for (const LevelRow& row : report.levels) highest = std::max({highest, row.started, row.playersStarted});
    // A round step for the scale (1, 2 or 5 times a power of ten) giving at most five lines
    double step = 1.0;
    for (int i = 0; double(highest) / step > 5.0; ++i)
        step = std::pow(10.0, i / 3) * (i % 3 == 0 ? 2.0 : i % 3 == 1 ? 5.0 : 10.0);
    // Rounded up to a whole step, so the highest bar stays below or on the top line: 37 with step
    // 10 gives 40.
    const double scaleTop = std::ceil(double(highest) / step) * step;
    auto y = [&](double value) { return float(bottom - value / scaleTop * plotHeight); };

    canvas.Text({left, 24.0f}, "Level funnel", kInk, 3.0f);
    char text[96];
    std::snprintf(text, sizeof text, "%d player log%s", report.players, report.players == 1 ? "" : "s");
    canvas.Text({left + 260.0f, 30.0f}, text, kInk, 2.0f);
    // The small margin keeps the top line even if adding up the steps lands slightly above
    // scaleTop.
    for (double value = 0.0; value <= scaleTop + 1e-9; value += step) {
        canvas.FillRect({left, y(value)}, {left + slot * float(count), y(value) + 1.0f}, kGrid);
        std::snprintf(text, sizeof text, "%g", value);
        canvas.Text({left - 12.0f - LevelMap::Canvas::TextWidth(text), y(value) - 6.0f}, text, kInk);
    }
    for (size_t i = 0; i < report.levels.size(); ++i) {
        const LevelRow& row = report.levels[i];
        const float x = left + slot * float(i);
        // The wide bar of all starts goes first; the two narrower ones are painted over it and
        // meet in the middle of the slot, leaving its edges visible on both sides.
        canvas.FillRect({x + slot * 0.1f, y(row.started)}, {x + slot * 0.9f, bottom}, kStarts);
        canvas.FillRect({x + slot * 0.22f, y(row.playersStarted)}, {x + slot * 0.5f, bottom}, kPlayers);
        canvas.FillRect({x + slot * 0.5f, y(row.playersWon)}, {x + slot * 0.78f, bottom}, kWon);
        // Every level's number when there is room, else every fifth
        if (slot >= 26.0f || row.number % 5 == 0 || i == 0) {
            // A slot of 26 or more means up to 42 levels, as 1100 / 42 is about 26.2. With more
            // levels the numbers would crowd, so multiples of five are labelled, plus the first
            // level to show where the row begins.
            std::snprintf(text, sizeof text, "%d", row.number);
            canvas.Text({x + slot * 0.5f - LevelMap::Canvas::TextWidth(text) / 2.0f, bottom + 10.0f}, text, kInk);
        }
    }
    // Drawn after the grid and bars, so it covers the thin grid line at zero.
    canvas.FillRect({left, bottom}, {left + slot * float(count), bottom + 2.0f}, kInk);
    canvas.Text({left, bottom + 34.0f}, "level number", kInk);

    const float legendY = bottom + 66.0f;
    float legendX = left;
    for (const auto& entry : legend) {
        canvas.FillRect({legendX, legendY}, {legendX + 22.0f, legendY + 16.0f}, entry.color);
        canvas.Text({legendX + 30.0f, legendY}, entry.label, kInk);
        legendX += 60.0f + LevelMap::Canvas::TextWidth(entry.label);
    }
    // Without levels the scale still shows its lines at 0 and 1, and this text fills the otherwise
    // bare plot.
    if (report.levels.empty()) canvas.Text({left + 20.0f, top + 40.0f}, "no level was started", kInk, 3.0f);
    return canvas.Picture();
}

}  // namespace AnalyticsReport
