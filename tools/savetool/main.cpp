// Inspects and edits save files with the game's own reader and writer.
//   savetool dump FILE                  the record as JSON
//   savetool set FILE member=value ...  changes members and writes the file
//   savetool new FILE                   writes a default record
// Writing goes through the game's safe save, so the file is never left half-written, and the
// file it replaces is kept as FILE.bak. A file a running game holds (its lock) is not changed.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/save/SaveDataFunctions.h"
#include "core/save/SaveDataJson.h"
#include "engine/platform/Log.h"

namespace {

using Assets::Scripts::Game::SaveData;
using Helpers::SaveDataFunctions;

int Usage() {
    std::fprintf(stderr,
                 "Usage: savetool dump FILE\n"
                 "       savetool set FILE member=value [member=value ...]\n"
                 "       savetool new FILE\n"
                 "Values are JSON (12, true, 0.5, [0,1,2], null) or a weapon name (Sword, ThrowingKnife,\n"
                 "Laser); a settings switch is set as m_settings.sfxOn=false.\n");
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "savetool: %s\n", message.c_str());
    return 1;
}

bool Read(const std::string& file, SaveData& out, std::string& error) {
    std::string reason;
    auto data = SaveDataFunctions::Load(file, &reason);
    if (!data) {
        error = std::filesystem::exists(file) ? file + " is not a readable save file: " + reason : reason;
        return false;
    }
    out = std::move(*data);
    return true;
}

int Write(const std::string& file, const SaveData& data) {
    // A game playing on the file would write its own record over the change
    Helpers::SaveFileLock lock = Helpers::SaveFileLock::TryAcquire(file);
    if (lock.GetState() == Helpers::SaveFileLock::State::HeldElsewhere)
        return Fail("a game is playing on " + file + "; close it first (the file is unchanged)");
    std::string folder = std::filesystem::path(file).parent_path().string();
    if (!SaveDataFunctions::Save(data, folder.empty() ? "." : folder, file))
        return Fail("could not write " + file + " (it is unchanged)");
    return 0;
}

int Dump(const std::string& file) {
    SaveData data;
    std::string error;
    if (!Read(file, data, error)) return Fail(error);
    std::printf("%s\n", Assets::Scripts::Game::SaveDataToJson(data).dump(2).c_str());
    return 0;
}

int Set(const std::string& file, const std::vector<std::string>& assignments) {
    SaveData data;
    std::string error;
    if (!Read(file, data, error)) return Fail(error);
    // All or nothing: one bad assignment leaves the file as it was
    for (const std::string& assignment : assignments)
        if (!Assets::Scripts::Game::SetSaveDataMember(data, assignment, error)) return Fail(error);
    return Write(file, data);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string command = argv[1];
    std::string file = argv[2];
    // Only failures reach the console
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    if (command == "dump" && argc == 3) return Dump(file);
    if (command == "new" && argc == 3) return Write(file, SaveData{});
    if (command == "set" && argc > 3) return Set(file, std::vector<std::string>(argv + 3, argv + argc));
    return Usage();
}
