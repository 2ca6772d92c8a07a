#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace sw {

/// A document that cannot be read: bad syntax, a number out of range, nested too deep.
class JsonReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The one way outside JSON (levels, vehicles, settings, remote documents, service files)
/// comes in. Every later walk over a document (validation, dump, copies) recurses, so the
/// nesting is bounded here, where a hostile file is still only text.
class JsonReader {
  public:
    /// Deepest nesting of arrays and objects accepted; shipped data stays below 16.
    static constexpr int kMaxDepth = 128;

    /// Parses `text`; `comments` allows // and /* */ as in hand-written data files.
    /// Throws JsonReadError with a reason that names the byte or the limit.
    static nlohmann::json Parse(const std::string& text, bool comments = false);

    /// Reads a regular file of at most `maxBytes` and parses it; the error names `path`.
    static nlohmann::json ParseFile(const std::string& path, bool comments = false,
                                    std::size_t maxBytes = kDefaultMaxFileBytes);

    static constexpr std::size_t kDefaultMaxFileBytes = 16 * 1024 * 1024;
};

}  // namespace sw
