#include "engine/platform/JsonText.h"

namespace Engine {

namespace {

// Offset of the first bracket past the depth limit, or npos. Strings are stepped over, so
// brackets in text do not count; whatever else is wrong with the text the parser reports.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string JsonPosition(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error) {
    if (size_t at = TooDeepAt(text); at != std::string_view::npos) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + JsonPosition(text, at);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        size_t syntax = what.find("syntax error");
        error = "not valid JSON at " + JsonPosition(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                (syntax == std::string::npos ? what : what.substr(syntax));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, for one
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace Engine
