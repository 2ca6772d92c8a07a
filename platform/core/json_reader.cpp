#include "platform/core/json_reader.hpp"

#include <algorithm>

#include "platform/core/json_fast_parser.hpp"
#include "platform/core/regular_file.hpp"

namespace sw {

namespace {

// The deepest nesting of arrays and objects in `text`, counting brackets outside strings
// (and comments, where they are allowed). For any text the parser accepts, up to where it
// stops, this is the nesting it sees.
int DeepestNesting(const std::string& text, bool comments) {
    int depth = 0, deepest = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (comments && c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
        } else if (comments && c == '/' && i + 1 < n && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 1;
        }
    }
    return deepest;
}

}  // namespace

nlohmann::json JsonReader::Parse(const std::string& text, bool comments) {
    if (std::optional<nlohmann::json> document = JsonFastParser::Parse(text, comments, kMaxDepth))
        return std::move(*document);
    // Whatever the quick reader was not sure of, nlohmann decides, and its message stands.
    // The callback below costs the parser a call per value, so a document known to stay
    // within the depth skips it.
    if (DeepestNesting(text, comments) <= kMaxDepth) {
        try {
            return nlohmann::json::parse(text, nullptr, true, comments);
        } catch (const nlohmann::json::exception& e) {
            throw JsonReadError(std::string("not valid JSON: ") + e.what());
        }
    }
    // The parser itself keeps its own stack and copes with any depth; the callback stops it
    // before the document grows a shape that recursive code cannot walk.
    const nlohmann::json::parser_callback_t depthGuard =
        [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= kMaxDepth) {
                throw JsonReadError("nested deeper than " + std::to_string(kMaxDepth) +
                                    " arrays and objects");
            }
            return true;
        };
    try {
        return nlohmann::json::parse(text, depthGuard, true, comments);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and numbers too large for a double (1e400) alike.
        throw JsonReadError(std::string("not valid JSON: ") + e.what());
    }
}

nlohmann::json JsonReader::ParseFile(const std::string& path, bool comments, std::size_t maxBytes) {
    std::string text;
    std::string error;
    if (!RegularFile::Read(path, maxBytes, text, error)) throw JsonReadError(path + ": " + error);
    try {
        return Parse(text, comments);
    } catch (const JsonReadError& e) {
        throw JsonReadError(path + ": " + e.what());
    }
}

}  // namespace sw
