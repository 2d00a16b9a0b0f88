#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/save/SaveData.h"

namespace Assets::Scripts::Game {

// The record for people and tools: every member in file order under its own name, lists as
// arrays of their entries, null where the record holds none. Floats are written in their
// shortest exact form; non-finite ones as "NaN", "Infinity" or "-Infinity"; the weapon type
// by name when it has one.
nlohmann::ordered_json SaveDataToJson(const SaveData& data);

// Applies one "member=value" (a settings switch as "m_settings.sfxOn=false"). Values are JSON
// ("[1,2]", "null", "true", "12"), or a weapon type's name. False, with the reason in `error`
// and the record unchanged, for an unknown member or a value that does not fit it.
bool SetSaveDataMember(SaveData& data, std::string_view assignment, std::string& error);

}  // namespace Assets::Scripts::Game
