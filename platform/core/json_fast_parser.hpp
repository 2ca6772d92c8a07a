#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sw {

/// Reads well-formed JSON straight into a document, several times faster than nlohmann's
/// own reader, which goes through an input adapter and a token buffer per byte. Every level
/// and vehicle is read at each start, so this is most of what a short run spends on data.
/// It gives up (nothing) on anything it is not sure of: bad syntax, a number out of range,
/// nesting past `maxDepth`, text that is not UTF-8. The caller then asks nlohmann, whose
/// answer and error message stand. What it returns equals nlohmann's document value for
/// value and type (unsigned, signed and float numbers alike).
class JsonFastParser {
  public:
    /// The document in `text`, or nothing when nlohmann should decide; `comments` allows
    /// // and /* */ as nlohmann's ignore_comments does.
    static std::optional<nlohmann::json> Parse(const std::string& text, bool comments,
                                               int maxDepth);

  private:
    JsonFastParser(const std::string& text, bool comments, int maxDepth)
        : at_(text.data()),
          end_(text.data() + text.size()),
          comments_(comments),
          maxDepth_(maxDepth) {}

    bool Value(nlohmann::json& out, int depth);
    bool Object(nlohmann::json& out, int depth);
    bool Array(nlohmann::json& out, int depth);
    bool String(std::string& out);
    bool Escape(std::string& out);
    bool Utf8(std::string& out);
    bool Number(nlohmann::json& out);
    bool Literal(const char* word, nlohmann::json value, nlohmann::json& out);
    bool SkipSpace();

    const char* at_;
    const char* end_;
    bool comments_;
    int maxDepth_;
    std::vector<nlohmann::json> pending_;  ///< items of the arrays being read, innermost last
};

}  // namespace sw
