// The quick reader must give exactly nlohmann's document, or give up and let nlohmann say
// what is wrong: a value of another type (an unsigned read as signed, a whole number read
// as a double) changes what the field loaders accept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/json_fast_parser.hpp"
#include "platform/core/json_reader.hpp"

namespace sw {
namespace {

// Value, type and key order, all the way down (nlohmann's == takes 1 and 1.0 as equal).
void ExpectSameDocument(const nlohmann::json& quick, const nlohmann::json& reference,
                        const std::string& at) {
    ASSERT_EQ(quick.type(), reference.type()) << at << ": " << quick.dump();
    if (quick.is_object()) {
        ASSERT_EQ(quick.size(), reference.size()) << at;
        auto r = reference.begin();
        for (auto q = quick.begin(); q != quick.end(); ++q, ++r) {
            ASSERT_EQ(q.key(), r.key()) << at;
            ExpectSameDocument(q.value(), r.value(), at + "." + q.key());
        }
    } else if (quick.is_array()) {
        ASSERT_EQ(quick.size(), reference.size()) << at;
        for (std::size_t i = 0; i < quick.size(); ++i)
            ExpectSameDocument(quick[i], reference[i], at + "[" + std::to_string(i) + "]");
    } else {
        // The dump tells -0.0 from 0.0 and prints doubles to the last bit.
        EXPECT_EQ(quick.dump(), reference.dump()) << at;
    }
}

// What nlohmann makes of `text`, or nothing when it refuses it.
std::optional<nlohmann::json> Reference(const std::string& text, bool comments) {
    try {
        return nlohmann::json::parse(text, nullptr, true, comments);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

TEST(JsonFastParser, ReadsWhatNlohmannReadsAndGivesUpOnWhatItRefuses) {
    const struct {
        std::string text;
        bool comments;
        bool quick;  // the quick reader is expected to take it itself
    } cases[] = {
        // Numbers: the type nlohmann picks is part of the value.
        {"[0, -0, 7, -7, 0.5, -0.0, 1e2, 1E+2, 2.5e-3, 123456789012]", false, true},
        {"[18446744073709551615, -9223372036854775808]", false, true},
        {"[18446744073709551616, -9223372036854775809]", false, true},  // past 64 bits: double
        {"[0.1, 0.30000000000000004, 5e-324, 1.7976931348623157e308]", false, true},
        {"[1e400]", false, false},
        {"[-1e400]", false, false},
        {"[01]", false, false},
        {"[1.]", false, false},
        {"[.5]", false, false},
        {"[+1]", false, false},
        {"[1e]", false, false},
        {"[-]", false, false},
        // Strings: escapes, surrogate pairs, multi-byte text and what is not UTF-8.
        {R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u20AC\ud83d\ude00", "\u0000"])", false, true},
        {"[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"]", false, true},
        {R"(["\ud83d"])", false, false},
        {R"(["\ude00"])", false, false},
        {R"(["\ud83d\u0041"])", false, false},
        {R"(["\x"])", false, false},
        {R"(["\u12G4"])", false, false},
        {"[\"\xC0\xAF\"]", false, false},      // overlong
        {"[\"\xED\xA0\x80\"]", false, false},  // a surrogate written as UTF-8
        {"[\"\xF4\x90\x80\x80\"]", false, false},
        {"[\"\xE2\x82\"]", false, false},
        {"[\"tab\there\"]", false, false},
        {"[\"open", false, false},
        // Structure: repeated keys keep the last, order is by key, nothing may trail.
        {R"({"b": 1, "a": {"x": [true, false, null]}, "b": [2]})", false, true},
        {" \t\r\n{ } ", false, true},
        {"[]", false, true},
        {"\xEF\xBB\xBF{\"bom\": 1}", false, true},
        {"{\"a\": 1,}", false, false},
        {"[1, 2,]", false, false},
        {"{\"a\" 1}", false, false},
        {"{1: 2}", false, false},
        {"[1] [2]", false, false},
        {"tru", false, false},
        {"nul", false, false},
        {"", false, false},
        // Comments only where asked for, and only whole ones.
        {"// note\n{\"a\": /* one */ 1} // end", true, true},
        {"{\"a\": 1} /* open", true, false},
        {"{\"a\": 1} / 2", true, false},
        {"// note\n{\"a\": 1}", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<nlohmann::json> quick =
            JsonFastParser::Parse(c.text, c.comments, JsonReader::kMaxDepth);
        const std::optional<nlohmann::json> reference = Reference(c.text, c.comments);
        EXPECT_EQ(quick.has_value(), c.quick);
        if (quick) {
            ASSERT_TRUE(reference.has_value()) << "read what nlohmann refuses";
            ExpectSameDocument(*quick, *reference, "$");
        }
    }
}

// The limit is nlohmann's guard's: a document at it is read, one past it is left to the
// guard, which names the limit.
TEST(JsonFastParser, LeavesDocumentsPastTheDepthLimitToTheGuard) {
    const int limit = JsonReader::kMaxDepth;
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonFastParser::Parse(nested(limit), false, limit).has_value());
    EXPECT_FALSE(JsonFastParser::Parse(nested(limit + 1), false, limit).has_value());
    EXPECT_THROW(JsonReader::Parse(nested(limit + 1)), JsonReadError);
}

// The data the game ships must take the quick way (or it buys nothing) and come out as
// nlohmann reads it.
TEST(JsonFastParser, EveryShippedDataFileIsReadAsNlohmannReadsIt) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(STUNTWAY_SOURCE_DIR) / "data")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto quick = JsonFastParser::Parse(text.str(), true, JsonReader::kMaxDepth);
        ASSERT_TRUE(quick.has_value()) << "left to nlohmann";
        const auto reference = Reference(text.str(), true);
        ASSERT_TRUE(reference.has_value());
        ExpectSameDocument(*quick, *reference, "$");
    }
    EXPECT_GT(files, 0) << "the data folder was not found";
}

}  // namespace
}  // namespace sw
