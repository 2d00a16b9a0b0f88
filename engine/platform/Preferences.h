#pragma once

#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore;

// The player's settings, in "prefs.json" in the persistent data folder (it follows
// Application::SetPersistentDataPath). Every change is on disk when the call returns.
// Main thread only.
class Preferences {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // False with a warning when the file cannot be written
    static bool Save();

    static PreferenceStore& Store();
    // Drops the open store; the next call reads the file again
    static void ResetForTests();
};

}  // namespace Engine
