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
    static std::optional<Assets::Scripts::Game::SaveData> Load(const std::string& filePath,
                                                               std::string* error = nullptr);

    // The load the game uses. A save file whose content is not a record is moved aside
    // (UnreadablePath) and the backup tried; an unreadable backup is moved aside too. Each such
    // step logs a warning. None when neither gives a record; a first start has neither file and
    // logs nothing. A file that cannot be read at all (no permission, a directory in its place,
    // an I/O error) or cannot be moved aside stays where it is and sets `keepFiles`: the game
    // then plays in memory and must not save over it. The backup is still read then, but
    // nothing on disk is changed. `readOnly` changes nothing on disk from the start (another
    // game holds the file).
    static std::optional<Assets::Scripts::Game::SaveData> LoadWithRecovery(const std::string& filePath,
                                                                           bool* keepFiles = nullptr,
                                                                           bool readOnly = false);

    // Deletes the temporary files that saves and backups killed half-way left beside the save
    // file. Only for the holder of its SaveFileLock: other games' saves in progress use them.
    static void RemoveStaleTemporaryFiles(const std::string& filePath);

    // "<file>.bak"
    static std::string BackupPath(const std::string& filePath);
    // "<path>.unreadable", or with "-2", "-3"... when that name is taken
    static std::string UnreadablePath(const std::string& path);

    // Files larger than this are not save records and are not read into memory
    static constexpr size_t kMaxFileBytes = 16u << 20;

    enum class ReadStatus : uint8_t {
        Ok,
        Missing,
        // The file is there but cannot be read: permission, not a regular file, an I/O error
        Unreadable,
        TooLarge,
    };
    // The whole file, up to kMaxFileBytes; anything but Ok comes with a reason
    static ReadStatus ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error);
};

// An advisory lock (flock) on a save file, held by the game that plays on it for as long as it
// runs, so that a second game started on the same data folder knows to leave the file alone.
// The system drops it when the process ends, however it ends.
class SaveFileLock {
public:
    enum class State : uint8_t {
        None,
        Held,
        // Another process, or another lock in this one, holds it
        HeldElsewhere,
        // No lock file could be made or opened (a read-only folder); nobody is kept out
        Unavailable,
    };

    SaveFileLock() = default;
    ~SaveFileLock();
    SaveFileLock(SaveFileLock&& other) noexcept;
    SaveFileLock& operator=(SaveFileLock&& other) noexcept;
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    // Never waits. The lock file is LockPath(filePath); the folder is created when missing.
    // `error` says why when the state is not Held.
    static SaveFileLock TryAcquire(const std::string& filePath, std::string* error = nullptr);
    // "<file>.lock"
    static std::string LockPath(const std::string& filePath);

    State GetState() const { return m_state; }
    bool IsHeld() const { return m_state == State::Held; }
    void Release();

private:
    int m_fd = -1;
    State m_state = State::None;
};

}  // namespace Helpers
