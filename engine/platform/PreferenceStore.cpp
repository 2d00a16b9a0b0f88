#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kTag = "PREFS";

bool IsValidUtf8(std::string_view text) {
    // The serializer checks every string; asking it here keeps bad input out of the store
    // instead of failing every later write
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += size_t(n);
    }
    return true;
}

// The rename only survives a power cut once the folder entry itself is on disk
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : m_file(std::move(file)) { Load(); }

void PreferenceStore::Load() {
    std::error_code error;
    if (!fs::exists(m_file, error)) return;
    if (fs::is_directory(m_file, error)) {
        // Not a broken file but something in the way: left where it is
        Log::Warning(kTag, m_file.string() +
                               " is a folder, not a preferences file; starting with empty preferences, "
                               "which cannot be kept until it is moved away");
        return;
    }
    std::ifstream in(m_file, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) return SetAside("cannot be read");
    // "is not valid JSON at line 1, column 9: ...", "is nested deeper than 128 levels at ..."
    std::string parseError;
    std::optional<Json> parsed = ParseJson(text.str(), parseError);
    if (!parsed) return SetAside("is " + parseError);
    if (!parsed->is_object()) return SetAside("does not hold an object");
    m_values = std::move(*parsed);
}

void PreferenceStore::SetAside(std::string_view reason) {
    fs::path aside = m_file;
    aside += ".corrupt";
    std::error_code error;
    fs::rename(m_file, aside, error);
    std::string message = m_file.string() + " " + std::string(reason) + "; starting with empty preferences";
    if (error) message += " (could not keep it aside: " + error.message() + ")";
    else message += " (kept as " + aside.string() + ")";
    Log::Warning(kTag, message);
}

const Json* PreferenceStore::Find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &*it;
}

bool PreferenceStore::AcceptKey(std::string_view key) const {
    if (IsValidUtf8(key)) return true;
    Log::Warning(kTag, "Refused a key that is not valid UTF-8");
    return false;
}

void PreferenceStore::Set(std::string_view key, Json value) {
    m_values[std::string(key)] = std::move(value);
    m_dirty = true;
    Save();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (AcceptKey(key)) Set(key, value);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Json* value = Find(key);
    if (!value || !value->is_number_integer()) return defaultValue;
    // A hand-edited file may hold integers an int cannot
    if (value->is_number_unsigned()) {
        auto u = value->get<uint64_t>();
        return u <= uint64_t(std::numeric_limits<int>::max()) ? int(u) : defaultValue;
    }
    auto i = value->get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? int(i) : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning(kTag, "Refused a non-finite value for a float preference");
        return;
    }
    if (AcceptKey(key)) Set(key, double(value));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Json* value = Find(key);
    return value && value->is_number_float() ? float(value->get<double>()) : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!AcceptKey(key)) return;
    if (!IsValidUtf8(value)) {
        Log::Warning(kTag, "Refused a string preference that is not valid UTF-8");
        return;
    }
    Set(key, std::string(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty = true;
    Save();
}

void PreferenceStore::DeleteAll() {
    if (m_values.empty()) return;
    m_values = Json::object();
    m_dirty = true;
    Save();
}

bool PreferenceStore::Save() {
    if (!m_dirty) return true;
    if (!WriteFile()) return false;
    m_dirty = false;
    return true;
}

bool PreferenceStore::WriteFile() const {
    const std::string data = m_values.dump(2) + "\n";
    fs::path folder = m_file.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / (m_file.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Warning(kTag, "Cannot write " + m_file.string() + ": " + ErrnoText());
        return false;
    }
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    std::string failure = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = ErrnoText();
    }
    if (ok && ::rename(tempName.data(), m_file.c_str()) != 0) {
        ok = false;
        failure = ErrnoText();
    }
    if (!ok) {
        ::unlink(tempName.data());
        Log::Warning(kTag, "Cannot write " + m_file.string() + ": " + failure);
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace Engine
