#include "core/save/SaveDataJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/JsonText.h"

namespace Assets::Scripts::Game {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kWeaponNames[] = {"Sword", "ThrowingKnife", "Laser"};

Json FloatToJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // The shortest digits that give this float back, so 1.2f reads 1.2 and not 1.2000000476837158
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    double d = 0.0;
    std::from_chars(buffer, result.ptr, d);
    return d;
}

Json ListToJson(const std::optional<IntList>& list) {
    if (!list) return nullptr;
    Json array = Json::array();
    for (int32_t v : *list) array.push_back(v);
    return array;
}

Json SettingsToJson(const std::optional<Settings>& settings) {
    if (!settings) return nullptr;
    Json j = Json::object();
    for (const SettingsMember& m : SettingsMembers()) {
        if (m.Kind() == SaveMemberKind::Bool)
            j[std::string(m.name)] = (*settings).*std::get<bool Settings::*>(m.member);
        else j[std::string(m.name)] = (*settings).*std::get<int32_t Settings::*>(m.member);
    }
    return j;
}

template <class T>
bool ParseInteger(std::string_view text, T& out, std::string& error) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    if (result.ec == std::errc::result_out_of_range) return error = "out of range", false;
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return error = "not a whole number", false;
    return true;
}

bool ParseBool(std::string_view text, bool& out, std::string& error) {
    if (text == "true") return out = true, true;
    if (text == "false") return out = false, true;
    error = "expected true or false";
    return false;
}

bool ParseFloat(std::string_view text, float& out, std::string& error) {
    if (text == "NaN") return out = std::numeric_limits<float>::quiet_NaN(), true;
    if (text == "Infinity") return out = std::numeric_limits<float>::infinity(), true;
    if (text == "-Infinity") return out = -std::numeric_limits<float>::infinity(), true;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    if (result.ec == std::errc::result_out_of_range) return error = "out of range", false;
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return error = "not a number", false;
    return true;
}

bool ParseList(std::string_view text, std::optional<IntList>& out, std::string& error) {
    std::string parseError;
    nlohmann::json j = Engine::ParseJson(text, parseError).value_or(nlohmann::json::value_t::discarded);
    if (j.is_null() && text == "null") return out.reset(), true;
    if (!j.is_array()) return error = "expected a list such as [0,1,2] or null", false;
    IntList list;
    for (const nlohmann::json& v : j) {
        if (!v.is_number_integer()) return error = "list entries must be whole numbers", false;
        int64_t n = v.get<int64_t>();
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return error = "list entry out of range", false;
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return error = "list entry out of range", false;
        list.Add(static_cast<int32_t>(n));
    }
    out = std::move(list);
    return true;
}

bool ParseWeapon(std::string_view text, Data::Enums::WeaponType& out, std::string& error) {
    for (size_t i = 0; i < std::size(kWeaponNames); ++i)
        if (text == kWeaponNames[i]) return out = static_cast<Data::Enums::WeaponType>(i), true;
    int32_t n = 0;
    if (!ParseInteger(text, n, error)) return error = "expected Sword, ThrowingKnife, Laser or a number", false;
    out = static_cast<Data::Enums::WeaponType>(n);
    return true;
}

bool SetSettingsMember(std::optional<Settings>& settings, std::string_view name, std::string_view text,
                       std::string& error) {
    for (const SettingsMember& m : SettingsMembers()) {
        if (m.name != name) continue;
        Settings changed = settings.value_or(Settings{});
        bool ok = m.Kind() == SaveMemberKind::Bool
                      ? ParseBool(text, changed.*std::get<bool Settings::*>(m.member), error)
                      : ParseInteger(text, changed.*std::get<int32_t Settings::*>(m.member), error);
        if (ok) settings = changed;
        return ok;
    }
    error = "unknown member";
    return false;
}

}  // namespace

nlohmann::ordered_json SaveDataToJson(const SaveData& data) {
    Json j = Json::object();
    for (const SaveMember& m : SaveDataMembers()) {
        Json& v = j[std::string(m.name)];
        switch (m.Kind()) {
            case SaveMemberKind::Bool: v = m.Of<bool>(data); break;
            case SaveMemberKind::Int32: v = m.Of<int32_t>(data); break;
            case SaveMemberKind::Int64: v = m.Of<int64_t>(data); break;
            case SaveMemberKind::Single: v = FloatToJson(m.Of<float>(data)); break;
            case SaveMemberKind::Settings: v = SettingsToJson(m.Of<std::optional<Settings>>(data)); break;
            case SaveMemberKind::IntList: v = ListToJson(m.Of<std::optional<IntList>>(data)); break;
            case SaveMemberKind::WeaponType: {
                auto n = static_cast<int32_t>(m.Of<Data::Enums::WeaponType>(data));
                if (n >= 0 && n < static_cast<int32_t>(std::size(kWeaponNames))) v = kWeaponNames[n];
                else v = n;
                break;
            }
        }
    }
    return j;
}

bool SetSaveDataMember(SaveData& data, std::string_view assignment, std::string& error) {
    size_t eq = assignment.find('=');
    if (eq == std::string_view::npos) {
        error = "expected member=value, got \"" + std::string(assignment) + "\"";
        return false;
    }
    std::string_view name = assignment.substr(0, eq);
    std::string_view text = assignment.substr(eq + 1);
    std::string why;
    auto fail = [&](std::string_view reason) {
        error = "bad value \"" + std::string(text) + "\" for " + std::string(name) + ": " + std::string(reason);
        return false;
    };

    if (name.starts_with("m_settings.")) {
        std::string_view sub = name.substr(std::string_view("m_settings.").size());
        if (SetSettingsMember(data.m_settings, sub, text, why)) return true;
        if (why == "unknown member") {
            error = "unknown member \"" + std::string(name) + "\"";
            return false;
        }
        return fail(why);
    }
    for (const SaveMember& m : SaveDataMembers()) {
        if (m.name != name) continue;
        bool ok = false;
        switch (m.Kind()) {
            case SaveMemberKind::Bool: {
                bool v;
                if ((ok = ParseBool(text, v, why))) m.Of<bool>(data) = v;
                break;
            }
            case SaveMemberKind::Int32: {
                int32_t v;
                if ((ok = ParseInteger(text, v, why))) m.Of<int32_t>(data) = v;
                break;
            }
            case SaveMemberKind::Int64: {
                int64_t v;
                if ((ok = ParseInteger(text, v, why))) m.Of<int64_t>(data) = v;
                break;
            }
            case SaveMemberKind::Single: {
                float v;
                if ((ok = ParseFloat(text, v, why))) m.Of<float>(data) = v;
                break;
            }
            case SaveMemberKind::Settings:
                if (text == "null") {
                    m.Of<std::optional<Settings>>(data).reset();
                    ok = true;
                } else if (text == "default") {
                    m.Of<std::optional<Settings>>(data) = Settings{};
                    ok = true;
                } else {
                    why = "expected null or default (set one switch with m_settings.sfxOn=...)";
                }
                break;
            case SaveMemberKind::IntList: {
                std::optional<IntList> v;
                if ((ok = ParseList(text, v, why))) m.Of<std::optional<IntList>>(data) = std::move(v);
                break;
            }
            case SaveMemberKind::WeaponType: {
                Data::Enums::WeaponType v;
                if ((ok = ParseWeapon(text, v, why))) m.Of<Data::Enums::WeaponType>(data) = v;
                break;
            }
        }
        return ok || fail(why);
    }
    error = "unknown member \"" + std::string(name) + "\"";
    return false;
}

}  // namespace Assets::Scripts::Game
