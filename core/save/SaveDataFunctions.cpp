#include "core/save/SaveDataFunctions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/save/SaveDataCodec.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace Helpers {

namespace fs = std::filesystem;
using Assets::Scripts::Game::SaveData;

namespace {

constexpr const char* kTag = "SAVE";

std::string ErrnoText() { return std::strerror(errno); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // close() reports write-back errors on some file systems, so its result counts
    bool Close() {
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A new file with exactly these bytes, flushed to disk. Any file already at `path` is
// unlinked first rather than truncated, in case it shares its data with another name.
bool WriteNewFile(const std::string& path, const uint8_t* data, size_t size, std::string& failure) {
    ::unlink(path.c_str());
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        failure = "cannot create " + path + ": " + ErrnoText();
        return false;
    }
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd.Get(), data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = "cannot write " + path + ": " + (n < 0 ? ErrnoText() : "no progress");
            fd.Close();
            ::unlink(path.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.Get()) != 0 || !fd.Close()) {
        failure = "cannot flush " + path + ": " + ErrnoText();
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// Makes the renames in the folder durable too
void SyncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

// The file about to be replaced becomes the backup, but only if it holds a record: a file
// that cannot be read must not push out a good backup. A second name for the same data
// (a hard link) costs no copy; where links are not supported the bytes are copied.
void KeepBackup(const std::string& filePath) {
    std::vector<uint8_t> current;
    std::string error;
    if (!SaveDataFunctions::ReadFile(filePath, current, error)) return;  // nothing there yet
    if (!SaveDataCodec::Read(current)) return;

    std::string backup = SaveDataFunctions::BackupPath(filePath);
    std::string staged = backup + ".tmp";
    ::unlink(staged.c_str());
    bool stagedOk = ::link(filePath.c_str(), staged.c_str()) == 0 ||
                     WriteNewFile(staged, current.data(), current.size(), error);
    if (!stagedOk || ::rename(staged.c_str(), backup.c_str()) != 0) {
        if (error.empty()) error = ErrnoText();
        ::unlink(staged.c_str());
        Engine::Log::Warning(kTag, "Could not keep a backup of " + filePath + ": " + error);
    }
}

bool WriteSafely(const SaveData& saveData, const std::string& folderPath, const std::string& filePath,
                 std::string& failure) {
    std::error_code ec;
    fs::create_directories(folderPath, ec);
    if (ec) {
        failure = "cannot create the folder " + folderPath + ": " + ec.message();
        return false;
    }
    std::vector<uint8_t> bytes = SaveDataCodec::Write(saveData);
    std::string temp = filePath + ".tmp";
    if (!WriteNewFile(temp, bytes.data(), bytes.size(), failure)) return false;
    KeepBackup(filePath);
    if (::rename(temp.c_str(), filePath.c_str()) != 0) {
        failure = "cannot replace " + filePath + ": " + ErrnoText();
        ::unlink(temp.c_str());
        return false;
    }
    std::string folder = fs::path(filePath).parent_path().string();
    SyncFolder(folder.empty() ? "." : folder);
    return true;
}

// Moves an unreadable file out of the way without losing it; returns the new name
std::string MoveAside(const std::string& path) {
    std::string aside = SaveDataFunctions::UnreadablePath(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Engine::Log::Warning(kTag, "Could not move " + path + " aside: " + ErrnoText());
        return path;
    }
    return aside;
}

}  // namespace

void SaveDataFunctions::MakePaths(const std::string& saveFileName, std::string& folderPath, std::string& filePath) {
    folderPath = Engine::Application::PersistentDataPath();
    filePath = (fs::path(folderPath) / (saveFileName + ".dat")).string();
}

bool SaveDataFunctions::SaveFileExist(const std::string& filePath) {
    std::error_code ec;
    return fs::exists(filePath, ec);
}

bool SaveDataFunctions::Save(const SaveData& saveData, const std::string& folderPath, const std::string& filePath) {
    std::string failure;
    if (WriteSafely(saveData, folderPath, filePath, failure)) return true;
    Engine::Log::Error(kTag, "Failed to write save data file! exception: " + failure);
    return false;
}

bool SaveDataFunctions::ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        error = "cannot open " + path + ": " + ErrnoText();
        return false;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
        error = path + " is larger than any save file";
        return false;
    }
    // The size is only a hint: the file may change while it is read
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    while (true) {
        if (done == out.size()) {
            if (out.size() > kMaxFileBytes) {
                error = path + " is larger than any save file";
                return false;
            }
            out.resize(std::min(out.size() * 2, kMaxFileBytes + 1));
        }
        ssize_t n = ::read(fd.Get(), out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + ErrnoText();
            return false;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return true;
}

std::optional<SaveData> SaveDataFunctions::Load(const std::string& filePath, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string failure;
    if (!ReadFile(filePath, bytes, failure)) {
        if (error) *error = failure;
        return std::nullopt;
    }
    return SaveDataCodec::Read(bytes, error);
}

std::optional<SaveData> SaveDataFunctions::LoadWithRecovery(const std::string& filePath) {
    std::string backup = BackupPath(filePath);
    bool hasFile = SaveFileExist(filePath);
    std::string reason;
    if (hasFile) {
        if (auto data = Load(filePath, &reason)) return data;
        std::string aside = MoveAside(filePath);
        Engine::Log::Warning(kTag, "The save file " + filePath + " cannot be read (" + reason + "); kept it as " + aside);
    }
    if (!SaveFileExist(backup)) {
        if (hasFile) Engine::Log::Warning(kTag, "There is no backup of the save file; starting with a new record");
        return std::nullopt;
    }
    if (auto data = Load(backup, &reason)) {
        Engine::Log::Warning(kTag, (hasFile ? "" : "The save file " + filePath + " is missing; ") +
                                       std::string("loaded the backup ") + backup);
        return data;
    }
    std::string aside = MoveAside(backup);
    Engine::Log::Warning(kTag, "The backup " + backup + " cannot be read either (" + reason + "); kept it as " + aside +
                                   "; starting with a new record");
    return std::nullopt;
}

std::string SaveDataFunctions::BackupPath(const std::string& filePath) { return filePath + ".bak"; }

std::string SaveDataFunctions::UnreadablePath(const std::string& path) {
    std::string base = path + ".unreadable";
    std::error_code ec;
    if (!fs::exists(base, ec)) return base;
    for (int i = 2;; ++i) {
        std::string name = base + "-" + std::to_string(i);
        if (!fs::exists(name, ec)) return name;
    }
}

}  // namespace Helpers
