#include "engine/platform/Preferences.h"

#include <filesystem>
#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

namespace Engine {
namespace {

std::unique_ptr<PreferenceStore>& OpenStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore& Preferences::Store() {
    std::filesystem::path file = std::filesystem::path(Application::PersistentDataPath()) / "prefs.json";
    auto& store = OpenStore();
    if (!store || store->File() != file) store = std::make_unique<PreferenceStore>(file);
    return *store;
}

void Preferences::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
bool Preferences::Save() { return Store().Save(); }

void Preferences::ResetForTests() { OpenStore().reset(); }

}  // namespace Engine
