#include "platform/core/json_reader.hpp"

#include "platform/core/regular_file.hpp"

namespace sw {

nlohmann::json JsonReader::Parse(const std::string& text, bool comments) {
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
