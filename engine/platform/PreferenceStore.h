#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Typed key-value settings kept in one JSON file. Every change is written through at once,
// atomically (a temporary file in the same folder, synced, then renamed over the old one),
// so a crash loses nothing and never leaves a half-written file. Keys and string values are
// UTF-8; a value read back as another type than it was stored gives the default.
class PreferenceStore {
public:
    // Reads the file if it exists. A file that cannot be read or parsed is renamed to
    // "<file>.corrupt" (kept for inspection) and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return m_file; }

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Non-finite values cannot be stored in JSON and are refused with a warning
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if a change has not reached it yet (a failed write is retried here);
    // false with a warning when it cannot be written
    bool Save();

private:
    const nlohmann::json* Find(std::string_view key) const;
    bool AcceptKey(std::string_view key) const;
    void Set(std::string_view key, nlohmann::json value);
    void Load();
    void SetAside(std::string_view reason);
    bool WriteFile() const;

    std::filesystem::path m_file;
    nlohmann::json m_values = nlohmann::json::object();
    bool m_dirty = false;
};

}  // namespace Engine
