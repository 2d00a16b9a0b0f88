#include "core/save/SaveDataFunctions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/file.h>

#include <atomic>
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

// Names no other save in progress uses, in this process or another: several games may share a
// data folder, and a stale name left by a killed one is skipped
std::string TemporaryPath(const std::string& base) {
    static std::atomic<uint64_t> counter{0};
    return base + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// A new file with exactly these bytes under a fresh temporary name beside `base`, flushed to
// disk; its name goes to `path`
bool WriteNewFile(const std::string& base, const uint8_t* data, size_t size, std::string& path, std::string& failure) {
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        path = TemporaryPath(base);
        raw = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (raw < 0 && errno != EEXIST) break;
    }
    FileDescriptor fd(raw);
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

// A second name for the same data, under a fresh temporary name beside `base`
bool LinkNew(const std::string& target, const std::string& base, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = TemporaryPath(base);
        if (::link(target.c_str(), path.c_str()) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// The file about to be replaced becomes the backup, but only if it holds a record: a file
// that cannot be read must not push out a good backup. A second name for the same data
// (a hard link) costs no copy; where links are not supported the bytes are copied.
void KeepBackup(const std::string& filePath) {
    std::vector<uint8_t> current;
    std::string error;
    if (SaveDataFunctions::ReadFile(filePath, current, error) != SaveDataFunctions::ReadStatus::Ok) return;
    if (!SaveDataCodec::Read(current)) return;

    std::string backup = SaveDataFunctions::BackupPath(filePath);
    std::string staged;
    bool stagedOk = LinkNew(filePath, backup, staged);
    if (!stagedOk) {
        error.clear();
        stagedOk = WriteNewFile(backup, current.data(), current.size(), staged, error);
    }
    bool renamed = stagedOk && ::rename(staged.c_str(), backup.c_str()) == 0;
    if (!renamed && error.empty()) error = ErrnoText();
    // A rename onto another name of the same file (another game kept the same backup a moment
    // ago) succeeds without moving anything, so the staged name goes in any case
    if (stagedOk) ::unlink(staged.c_str());
    if (!renamed) Engine::Log::Warning(kTag, "Could not keep a backup of " + filePath + ": " + error);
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
    std::string temp;
    if (!WriteNewFile(filePath, bytes.data(), bytes.size(), temp, failure)) return false;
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

// Moves an unreadable file out of the way without losing it; false with the reason
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    aside = SaveDataFunctions::UnreadablePath(path);
    if (::rename(path.c_str(), aside.c_str()) == 0) return true;
    error = ErrnoText();
    return false;
}

// What one file gave
enum class Found : uint8_t { Record, Missing, Corrupt, Unreadable };

Found LoadOne(const std::string& path, std::optional<SaveData>& out, std::string& reason) {
    std::vector<uint8_t> bytes;
    switch (SaveDataFunctions::ReadFile(path, bytes, reason)) {
        case SaveDataFunctions::ReadStatus::Ok: break;
        case SaveDataFunctions::ReadStatus::Missing: return Found::Missing;
        case SaveDataFunctions::ReadStatus::Unreadable: return Found::Unreadable;
        case SaveDataFunctions::ReadStatus::TooLarge: return Found::Corrupt;
    }
    out = SaveDataCodec::Read(bytes, &reason);
    return out ? Found::Record : Found::Corrupt;
}

// A file that cannot be read for its content is moved aside; one that cannot be read at all,
// or cannot be moved, stays and sets `keep`. `what` names it in the log ("The save file").
void SetAside(const std::string& what, const std::string& path, Found found, const std::string& reason,
              const std::string& tail, bool& keep) {
    std::string head = what + " " + path + " cannot be read (" + reason + ")";
    if (found == Found::Unreadable) {
        keep = true;
        Engine::Log::Warning(kTag, head + "; it stays where it is" + tail);
        return;
    }
    // Once one file stays, nothing else is moved either: this game will not write anyway
    if (keep) {
        Engine::Log::Warning(kTag, head + tail);
        return;
    }
    std::string aside, error;
    if (MoveAside(path, aside, error)) {
        Engine::Log::Warning(kTag, head + "; kept it as " + aside + tail);
    } else {
        keep = true;
        Engine::Log::Warning(kTag, head + " and could not be moved aside (" + error + "); it stays where it is" + tail);
    }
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

SaveDataFunctions::ReadStatus SaveDataFunctions::ReadFile(const std::string& path, std::vector<uint8_t>& out,
                                                          std::string& error) {
    out.clear();
    // Not blocking, so that a pipe in the file's place cannot hold the game up
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        ReadStatus status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        error = "cannot open " + path + ": " + ErrnoText();
        return status;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        return ReadStatus::Unreadable;
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
        error = path + " is larger than any save file";
        return ReadStatus::TooLarge;
    }
    // The size is only a hint: the file may change while it is read
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    while (true) {
        if (done == out.size()) {
            if (out.size() > kMaxFileBytes) {
                error = path + " is larger than any save file";
                return ReadStatus::TooLarge;
            }
            out.resize(std::min(out.size() * 2, kMaxFileBytes + 1));
        }
        ssize_t n = ::read(fd.Get(), out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + ErrnoText();
            return ReadStatus::Unreadable;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return ReadStatus::Ok;
}

std::optional<SaveData> SaveDataFunctions::Load(const std::string& filePath, std::string* error) {
    std::optional<SaveData> data;
    std::string reason;
    Found found = LoadOne(filePath, data, reason);
    if (found != Found::Record && error) *error = reason;
    return data;
}

std::optional<SaveData> SaveDataFunctions::LoadWithRecovery(const std::string& filePath, bool* keepFiles,
                                                            bool readOnly) {
    bool keep = readOnly;
    std::optional<SaveData> data;
    std::string reason;
    Found file = LoadOne(filePath, data, reason);
    if (file == Found::Record) {
        if (keepFiles) *keepFiles = keep;
        return data;
    }
    if (file != Found::Missing) SetAside("The save file", filePath, file, reason, "", keep);

    std::string backup = BackupPath(filePath);
    Found second = LoadOne(backup, data, reason);
    if (second == Found::Record) {
        Engine::Log::Warning(kTag,
                             (file == Found::Missing ? "The save file " + filePath + " is missing; " : std::string()) +
                                 "loaded the backup " + backup);
    } else if (second == Found::Missing) {
        if (file != Found::Missing)
            Engine::Log::Warning(kTag, "There is no backup of the save file; starting with a new record");
    } else {
        SetAside("The backup", backup, second, reason, "; starting with a new record", keep);
    }
    if (keep && !readOnly)
        Engine::Log::Warning(kTag, "Playing on without saving, so that the files on disk stay as they are");
    if (keepFiles) *keepFiles = keep;
    return data;
}

void SaveDataFunctions::RemoveStaleTemporaryFiles(const std::string& filePath) {
    fs::path file(filePath);
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string name = file.filename().string();
    std::string ofFile = name + ".tmp", ofBackup = name + ".bak.tmp";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry.starts_with(ofFile) || entry.starts_with(ofBackup)) ::unlink(it->path().c_str());
    }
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

SaveFileLock::~SaveFileLock() { Release(); }

SaveFileLock::SaveFileLock(SaveFileLock&& other) noexcept : m_fd(other.m_fd), m_state(other.m_state) {
    other.m_fd = -1;
    other.m_state = State::None;
}

SaveFileLock& SaveFileLock::operator=(SaveFileLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_fd = other.m_fd;
        m_state = other.m_state;
        other.m_fd = -1;
        other.m_state = State::None;
    }
    return *this;
}

void SaveFileLock::Release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_state = State::None;
}

std::string SaveFileLock::LockPath(const std::string& filePath) { return filePath + ".lock"; }

SaveFileLock SaveFileLock::TryAcquire(const std::string& filePath, std::string* error) {
    SaveFileLock lock;
    std::string path = LockPath(filePath);
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    // A lock file that is already there can be locked through a read-only descriptor too
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + ErrnoText();
        lock.m_state = State::Unavailable;
        return lock;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        lock.m_fd = fd;
        lock.m_state = State::Held;
        return lock;
    }
    int cause = errno;
    if (error) *error = "cannot lock " + path + ": " + std::strerror(cause);
    ::close(fd);
    lock.m_state = cause == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    return lock;
}

}  // namespace Helpers
