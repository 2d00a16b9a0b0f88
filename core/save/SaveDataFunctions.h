#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/save/SaveData.h"

namespace Helpers {

// The save file's file work. Saving never writes into the existing file: a crash or a full
// disk in the middle leaves the previous record readable.
class SaveDataFunctions {
public:
    SaveDataFunctions() = delete;

    // folderPath: the application's persistent data folder; filePath: in it, saveFileName + ".dat"
    static void MakePaths(const std::string& saveFileName, std::string& folderPath, std::string& filePath);
    static bool SaveFileExist(const std::string& filePath);

    // Creates the folder if missing, writes the record to a temporary file beside the save
    // file, flushes it to disk and renames it over the save file. The file it replaces, when
    // it holds a readable record, becomes the backup (BackupPath). On failure logs the error
    // "Failed to write save data file! exception: ..." and returns false; the files on disk
    // are then as they were.
    static bool Save(const Assets::Scripts::Game::SaveData& saveData, const std::string& folderPath,
                     const std::string& filePath);

    // The record in the file; none when there is no file or it does not hold a record (the
    // reason goes to `error`). Logs nothing.
    static std::optional<Assets::Scripts::Game::SaveData> Load(const std::string& filePath, std::string* error = nullptr);

    // The load the game uses. An unreadable save file is moved aside (UnreadablePath) and the
    // backup tried; an unreadable backup is moved aside too. Each such step logs a warning.
    // None when neither gives a record; a first start has neither file and logs nothing.
    static std::optional<Assets::Scripts::Game::SaveData> LoadWithRecovery(const std::string& filePath);

    // "<file>.bak"
    static std::string BackupPath(const std::string& filePath);
    // "<path>.unreadable", or with "-2", "-3"... when that name is taken
    static std::string UnreadablePath(const std::string& path);

    // Files larger than this are not save records and are not read into memory
    static constexpr size_t kMaxFileBytes = 16u << 20;

    // The whole file, up to kMaxFileBytes; false with a reason
    static bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace Helpers
