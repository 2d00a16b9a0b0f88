#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/save/SaveData.h"

namespace Helpers {

// The save record as an MS-NRBF stream, the format of the .NET binary formatter, so that files
// of earlier builds and of tools that use that formatter keep working. Pure and thread-safe.
class SaveDataCodec {
public:
    SaveDataCodec() = delete;

    // The stream the formatter writes for this record, byte for byte; replaces `out`'s content
    static void Write(const Assets::Scripts::Game::SaveData& data, std::vector<uint8_t>& out);
    static std::vector<uint8_t> Write(const Assets::Scripts::Game::SaveData& data);

    // Reads one record. The bytes are outside input: anything that is not a well-formed save
    // record gives none, with the reason and its byte offset in `error`. Bytes after the
    // stream's end record are ignored. Members missing from the stream (files of older builds)
    // read as zero, false or null, as the formatter leaves them; members and classes the record
    // does not know (files of later builds) are read past by their declared types, and values
    // written in a narrower integer type or boxed are widened, as the formatter does.
    static std::optional<Assets::Scripts::Game::SaveData> Read(std::span<const uint8_t> bytes,
                                                               std::string* error = nullptr);
};

}  // namespace Helpers
