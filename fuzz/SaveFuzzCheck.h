#pragma once

// The property the save reader must hold for any input, shared by the fuzz target and the
// unit test that replays the corpus and the regressions: reading never crashes, and a record
// that reads writes back to a stream that reads to the same record (compared as bytes, since
// a float member may be NaN).

#include <cstdint>
#include <span>
#include <string>

#include "core/save/SaveDataCodec.h"
#include "core/save/SaveDataJson.h"

namespace SaveFuzz {

// False when the property fails; `why` tells how
inline bool CheckSaveBytes(std::span<const uint8_t> bytes, std::string& why) {
    std::string error;
    auto record = Helpers::SaveDataCodec::Read(bytes, &error);
    if (!record) {
        if (error.empty()) return why = "rejected without a reason", false;
        return true;
    }
    std::vector<uint8_t> first = Helpers::SaveDataCodec::Write(*record);
    auto again = Helpers::SaveDataCodec::Read(first, &error);
    if (!again) return why = "our own stream does not read: " + error, false;
    if (Helpers::SaveDataCodec::Write(*again) != first)
        return why = "writing the record again gives other bytes", false;
    (void)Assets::Scripts::Game::SaveDataToJson(*record).dump();
    return true;
}

}  // namespace SaveFuzz
