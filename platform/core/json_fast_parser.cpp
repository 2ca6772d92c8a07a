/*
 * Reads JSON text into an nlohmann document by recursive descent over one cursor, at_, and gives
 * up with nullopt on whatever it does not accept, malformed or merely left to nlohmann. Value
 * picks a reader by the first character; Object and Array call back into it one level deeper and
 * skip space between tokens. A reader starts with at_ on its token's first character and on
 * success leaves it just past the last. After a false return the cursor and output may be half
 * advanced, so the failure is passed up and Parse drops the document.
 */
#include "platform/core/json_fast_parser.hpp"

#include <charconv>
#include <cstdint>

namespace sw {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of one hex digit, or -1.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a code point that is no surrogate, which Escape ensures. Each trailing byte carries six
// bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t codepoint) {
    if (codepoint < 0x80) {
        out += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        out += static_cast<char>(0xC0 | (codepoint >> 6));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codepoint >> 12));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codepoint >> 18));
        out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

}  // namespace

std::optional<nlohmann::json> JsonFastParser::Parse(const std::string& text, bool comments,
                                                    int maxDepth) {
    JsonFastParser parser(text, comments, maxDepth);
    // nlohmann skips a UTF-8 byte order mark before the document.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) parser.at_ += 3;
    nlohmann::json document;
    // The cursor must end exactly at the end of the text, so "1 2" is refused although its first
    // value is fine.
    if (!parser.SkipSpace() || !parser.Value(document, 0) || !parser.SkipSpace() ||
        parser.at_ != parser.end_) {
        return std::nullopt;
    }
    return document;
}

// False means a broken comment only. Running out of text returns true, so callers test at_ against
// end_ before reading on. With comments off, a slash is left in place for the next reader to
// refuse.
bool JsonFastParser::SkipSpace() {
    while (at_ != end_) {
        const char c = *at_;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++at_;
        } else if (c == '/' && comments_) {
            if (end_ - at_ < 2) return false;
            if (at_[1] == '/') {
                at_ += 2;
                while (at_ != end_ && *at_ != '\n' && *at_ != '\r') ++at_;
            } else if (at_[1] == '*') {
                at_ += 2;
                for (;;) {
                    if (end_ - at_ < 2) return false;
                    if (at_[0] == '*' && at_[1] == '/') break;
                    ++at_;
                }
                at_ += 2;
            } else {
                return false;
            }
        } else {
            return true;
        }
    }
    return true;
}

bool JsonFastParser::Value(nlohmann::json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
        case '{':
            return Object(out, depth);
        case '[':
            return Array(out, depth);
        case '"': {
            std::string text;
            if (!String(text)) return false;
            out = std::move(text);
            return true;
        }
        case 't':
            return Literal("true", true, out);
        case 'f':
            return Literal("false", false, out);
        case 'n':
            return Literal("null", nullptr, out);
        default:
            // Any other character lands here too; Number refuses it unless it is a minus sign or a
            // digit.
            return Number(out);
    }
}

bool JsonFastParser::Object(nlohmann::json& out, int depth) {
    // Deeper documents go to nlohmann, whose guard names the limit.
    if (depth >= maxDepth_) return false;
    ++at_;
    out = nlohmann::json::object();
    auto& members = out.get_ref<nlohmann::json::object_t&>();
    if (!SkipSpace()) return false;
    if (at_ != end_ && *at_ == '}') {
        ++at_;
        return true;
    }
    for (;;) {
        // Also reached after a comma, which is what refuses a trailing one: in {"a":1,} the brace
        // stands where a quote is needed.
        if (at_ == end_ || *at_ != '"') return false;
        std::string key;
        if (!String(key) || !SkipSpace() || at_ == end_ || *at_ != ':') return false;
        ++at_;
        // A repeated key keeps its last value, as nlohmann's reader does.
        nlohmann::json& member = members[std::move(key)];
        // The value is built directly in its map slot. The reference stays good because nested
        // values write only below member and add nothing to this map.
        if (!SkipSpace() || !Value(member, depth + 1) || !SkipSpace() || at_ == end_) return false;
        if (*at_ == '}') {
            ++at_;
            return true;
        }
        if (*at_ != ',') return false;
        ++at_;
        if (!SkipSpace()) return false;
    }
}

bool JsonFastParser::Array(nlohmann::json& out, int depth) {
    // With maxDepth_ at 2, [[1]] passes at depths 0 and 1, while [[[1]]] fails at depth 2. Scalars
    // are not checked against the limit.
    if (depth >= maxDepth_) return false;
    ++at_;
    out = nlohmann::json::array();
    if (!SkipSpace()) return false;
    if (at_ != end_ && *at_ == ']') {
        ++at_;
        return true;
    }
    // Items wait on a stack shared by every array until their count is known, so each array
    // is allocated once at its size instead of regrown by doubling (levels are mostly
    // three-number arrays).
    const std::size_t first = pending_.size();
    for (;;) {
        // Parsed into a local rather than a slot of pending_, because nested arrays push onto the
        // same vector and may reallocate it.
        nlohmann::json item;
        if (!Value(item, depth + 1) || !SkipSpace() || at_ == end_) return false;
        pending_.push_back(std::move(item));
        if (*at_ == ']') {
            ++at_;
            auto& items = out.get_ref<nlohmann::json::array_t&>();
            // For [1,[2,3]] the inner array starts at first = 1, takes 2 and 3 and cuts the stack
            // back to one item; the outer one then pushes the inner array and reserves 2.
            items.reserve(pending_.size() - first);
            for (std::size_t i = first; i < pending_.size(); ++i)
                items.push_back(std::move(pending_[i]));
            pending_.resize(first);
            return true;
        }
        if (*at_ != ',') return false;
        ++at_;
        if (!SkipSpace()) return false;
    }
}

// Appends the decoded text to out, so callers pass an empty string. The cursor starts on the
// opening quote.
bool JsonFastParser::String(std::string& out) {
    ++at_;
    for (;;) {
        // Plain runs are copied whole; only quotes, escapes, control and non-ASCII bytes stop.
        const char* run = at_;
        while (at_ != end_) {
            // Unsigned, because where char is signed a non-ASCII byte would be negative and would
            // pass for a control character.
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++at_;
        }
        out.append(run, at_);
        if (at_ == end_) return false;
        const auto c = static_cast<unsigned char>(*at_);
        if (c == '"') {
            ++at_;
            return true;
        }
        // A raw line break or tab inside a string is refused; it has to be written as an escape.
        if (c < 0x20) return false;
        if (c == '\\') {
            if (!Escape(out)) return false;
        } else if (!Utf8(out)) {
            return false;
        }
    }
}

bool JsonFastParser::Escape(std::string& out) {
    ++at_;
    if (at_ == end_) return false;
    const char c = *at_++;
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
    }
    // Moves the cursor only when all four digits are valid. For 00e9 the value runs 0, 0, 14, 233.
    auto hex4 = [this](std::uint32_t& value) {
        if (end_ - at_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(at_[i]);
            if (digit < 0) return false;
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        at_ += 4;
        return true;
    };
    std::uint32_t codepoint = 0;
    if (!hex4(codepoint)) return false;
    // A low surrogate here has no high half before it, so it cannot form a character.
    if (codepoint >= 0xDC00 && codepoint <= 0xDFFF) return false;
    if (codepoint >= 0xD800 && codepoint <= 0xDBFF) {
        // A high surrogate is only valid with its low half right after it.
        if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
        at_ += 2;
        std::uint32_t low = 0;
        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
        // Each half supplies ten bits above 0x10000: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, codepoint);
    return true;
}

bool JsonFastParser::Utf8(std::string& out) {
    // Well-formed UTF-8 only (no overlong forms, surrogates or code points past U+10FFFF),
    // the same sequences nlohmann accepts.
    const auto lead = static_cast<unsigned char>(*at_);
    int continuation = 0;
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only spell ASCII in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
    } else if (lead == 0xE0) {
        continuation = 2;
        // A second byte below A0 would encode something under U+0800, which fits in two bytes.
        low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        continuation = 2;
    } else if (lead == 0xED) {
        continuation = 2;
        // ED followed by A0 or more would encode the surrogates D800 to DFFF.
        high = 0x9F;
    } else if (lead == 0xF0) {
        continuation = 3;
        // Below 90 the value would be under U+10000 and fit in three bytes.
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        continuation = 3;
    } else if (lead == 0xF4) {
        continuation = 3;
        // F4 90 would already be U+110000, past the last code point.
        high = 0x8F;
    } else {
        return false;
    }
    // Lead and continuation bytes must all be there: lead E2 needs two more, so with two bytes
    // left in total 2 <= 2 refuses it.
    if (end_ - at_ <= continuation) return false;
    for (int i = 1; i <= continuation; ++i) {
        const auto c = static_cast<unsigned char>(at_[i]);
        // Only the first continuation byte has a narrowed range.
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return false;
    }
    out.append(at_, at_ + continuation + 1);
    at_ += continuation + 1;
    return true;
}

bool JsonFastParser::Number(nlohmann::json& out) {
    // The grammar first, exactly: from_chars alone would take "01", "1." or "+1".
    const char* start = at_;
    const char* p = at_;
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    // A leading zero ends the whole part. In "01" the number read is 0, and the caller then
    // refuses the 1 left at the cursor.
    if (*p == '0') {
        ++p;
    } else {
        while (p != end_ && IsDigit(*p)) ++p;
    }
    // Decided by spelling, not value: 1.0 and 1e2 are stored as doubles.
    bool integer = true;
    if (p != end_ && *p == '.') {
        integer = false;
        ++p;
        if (p == end_ || !IsDigit(*p)) return false;
        while (p != end_ && IsDigit(*p)) ++p;
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
        integer = false;
        ++p;
        if (p != end_ && (*p == '+' || *p == '-')) ++p;
        if (p == end_ || !IsDigit(*p)) return false;
        while (p != end_ && IsDigit(*p)) ++p;
    }
    at_ = p;
    // Whole numbers are kept as nlohmann keeps them: unsigned without a sign, signed with
    // one, and a double only when they do not fit 64 bits.
    if (integer) {
        if (negative) {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(start, p, value);
            if (error == std::errc() && end == p) {
                out = static_cast<nlohmann::json::number_integer_t>(value);
                return true;
            }
        } else {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(start, p, value);
            // On overflow control falls through to the double below, so 18446744073709551616, one
            // past the unsigned maximum, is still read, with double precision.
            if (error == std::errc() && end == p) {
                out = static_cast<nlohmann::json::number_unsigned_t>(value);
                return true;
            }
        }
    }
    // Out of range either way (1e400, and 1e-400, which nlohmann reads as zero) is left
    // to nlohmann.
    double value = 0;
    const auto [end, error] = std::from_chars(start, p, value);
    if (error != std::errc() || end != p) return false;
    out = static_cast<nlohmann::json::number_float_t>(value);
    return true;
}

bool JsonFastParser::Literal(const char* word, nlohmann::json value, nlohmann::json& out) {
    const std::string_view expected(word);
    // The length is tested first so the view never reaches past the end of the text. What follows
    // the word is not looked at: in "nullx" the caller refuses the x.
    if (static_cast<std::size_t>(end_ - at_) < expected.size() ||
        std::string_view(at_, expected.size()) != expected) {
        return false;
    }
    at_ += expected.size();
    out = std::move(value);
    return true;
}

}  // namespace sw
