#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Deeper nesting than this is refused before a tree is built: copying, printing and comparing
// a tree recurse once per level, so a crafted file of a few hundred thousand brackets would
// overflow the stack. The game's own files nest a dozen levels.
inline constexpr int kMaxJsonDepth = 128;

// The one way the engine and the game read JSON text (assets, preferences, SDK settings).
// None for text that is not JSON or nests deeper than kMaxJsonDepth, with the reason and
// where in `error`: "not valid JSON at line 3, column 7: syntax error ..." or "nested deeper
// than 128 levels at line 1, column 129". Never throws.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

// "line L, column C" of a byte offset, for errors people can find
std::string JsonPosition(std::string_view text, size_t offset);

}  // namespace Engine
