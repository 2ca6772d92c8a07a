// Outside JSON and the files it comes in: what a hostile or broken file turns into.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/json_reader.hpp"
#include "platform/core/regular_file.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

// Repeats `open` depth times, adds `inner`, then repeats `close` depth times, so Nested(2, "[",
// "]") gives [[1]]. One repeat may open several levels: {"children":[ adds an object and an array,
// so 100000 repeats nest 200000 deep. `close` must then undo them in reverse order, as ]} does.
std::string Nested(int depth, const std::string& open, const std::string& close,
                   const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonReader, DocumentsAreReadOrRefusedWithAReasonNeverACrash) {
    const int limit = JsonReader::kMaxDepth;
    struct Case {
        std::string text;
        const char* refusal;  // nullptr: read
    };
    // The first three rows pin the boundary from both sides: arrays exactly at the limit are read,
    // and one level more is refused.
    const Case cases[] = {
        {Nested(limit, "[", "]"), nullptr},
        {Nested(limit - 1, "{\"a\":", "}"), nullptr},
        {Nested(limit + 1, "[", "]"), "nested deeper than"},
        // What crashed the boot: a remote document 450,000 deep, under the size cap.
        {"{\"key\": " + Nested(450000, "[", "]") + "}", "nested deeper than"},
        {Nested(100000, "{\"children\":[", "]}", "{}"), "nested deeper than"},
        {"{\"position\": [1e400, 0, 0]}", "not valid JSON"},
        {"{\"a\": 1", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // The deepest case holds 900,000 brackets, so failure messages show only its first 40
        // characters.
        const std::string shown = c.text.substr(0, 40);
        // Only JsonReadError is caught; an exception of another type escapes the loop and fails
        // the test.
        try {
            const nlohmann::json doc = JsonReader::Parse(c.text);
            EXPECT_EQ(c.refusal, nullptr) << "read " << shown;
            // Everything downstream recurses; an accepted document must survive it.
            EXPECT_FALSE(doc.dump().empty());
        } catch (const JsonReadError& e) {
            // Must be an ASSERT: the next line hands c.refusal to find(), which cannot take a null
            // pointer.
            ASSERT_NE(c.refusal, nullptr) << shown << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

// Brackets in strings and comments are no nesting, and a quote or a bracket there must not
// hide the real nesting after it.
TEST(JsonReader, TheDepthLimitSeesThroughStringsAndComments) {
    const int limit = JsonReader::kMaxDepth;
    const std::string deep = Nested(limit + 1, "[", "]");
    // Each refused row hides `deep` from a scanner that misreads what precedes it. In the third,
    // taking the escaped quote for the string's end makes the real closing quote open a new string
    // that swallows the brackets. In the last, taking // inside the string for a comment skips the
    // rest of the line.
    const struct {
        std::string text;
        bool refused;
    } cases[] = {
        {"{\"a\": \"" + std::string(400, '[') + "\"}", false},
        {Nested(limit, "[", "]", "\"\\\"]]]\\\\\""), false},
        {"[\"\\\"\", " + deep + "]", true},
        {"/* \" */ " + deep, true},
        {"// \"\n" + deep, true},
        {"/* [[[[ */ " + Nested(limit, "[", "]"), false},
        {"[\"// not a comment\", " + deep + "]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            // Comments are allowed for every row, so the rows that hold them can be refused only
            // for their depth.
            JsonReader::Parse(c.text, true);
            EXPECT_FALSE(c.refused) << "read";
        } catch (const JsonReadError& e) {
            EXPECT_TRUE(c.refused) << e.what();
            // Checks the reason too, since a refusal over syntax would otherwise pass as a depth
            // refusal.
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos)
                << e.what();
        }
    }
}

TEST(JsonReader, CommentsOnlyWhereAskedFor) {
    // The newline ends the first comment; without it the object would be part of that comment.
    const std::string text = "// levels are hand-edited\n{\"a\": 1 /* one */}";
    EXPECT_EQ(JsonReader::Parse(text, true)["a"], 1);
    EXPECT_THROW(JsonReader::Parse(text, false), JsonReadError);
}

TEST(RegularFile, OnlyRegularFilesAreReadAndTheErrorNamesThePath) {
    test::TempDir dir;
    const std::string fine = (dir.path() / "fine.json").string();
    const std::string big = (dir.path() / "big.json").string();
    const std::string fifo = (dir.path() / "fifo.json").string();
    const std::string missing = (dir.path() / "missing.json").string();
    test::WriteFile(fine, "{\"a\": 1}");
    // Valid JSON of 2002 bytes, so only the 1000-byte cap passed below can refuse it.
    test::WriteFile(big, std::string(2000, ' ') + "{}");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* refusal;
    };
    // A FIFO with no writer would block an ordinary read for ever.
    const Case cases[] = {{fine, nullptr},         {fifo, "a FIFO"},
                          {dir.str(), "a folder"}, {"/dev/zero", "a device"},
                          {big, "more than 1000"}, {missing, "cannot open"}};
    for (const auto& c : cases) {
        try {
            const nlohmann::json doc = JsonReader::ParseFile(c.path, false, 1000);
            EXPECT_EQ(c.refusal, nullptr) << c.path;
            EXPECT_EQ(doc["a"], 1);
        } catch (const JsonReadError& e) {
            ASSERT_NE(c.refusal, nullptr) << c.path << ": " << e.what();
            const std::string what = e.what();
            // rfind with position 0 matches only at the start, so the message has to begin with
            // the path.
            EXPECT_EQ(what.rfind(c.path + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.refusal), std::string::npos) << what;
        }
    }
}

TEST(RegularFile, WritesNeverFollowALinkPlantedInTheDataFolder) {
    test::TempDir dir;
    const auto victim = dir.path() / "victim.txt";
    test::WriteFile(victim.string(), "keep me");
    const auto target = dir.path() / "profile.json";
    // Writing through this link would overwrite victim.txt, which the last read would reveal.
    std::filesystem::create_symlink(victim, target.string() + ".tmp");
    std::filesystem::create_symlink(victim, dir.path() / "stuntway.log");

    std::string error;
    ASSERT_TRUE(RegularFile::WriteReplacing(target.string(), "{}\n", error)) << error;
    // Renaming the planted link onto the target would leave the target a link. Reading it could
    // still give the new text, by way of the victim, so the content check alone is not enough.
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    std::string text;
    ASSERT_TRUE(RegularFile::Read(target.string(), 100, text, error)) << error;
    EXPECT_EQ(text, "{}\n");

    EXPECT_EQ(RegularFile::OpenForAppend((dir.path() / "stuntway.log").string(), error), -1);
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;

    // `text` still holds the profile's content, so this read has to succeed before the comparison
    // says anything about the victim.
    ASSERT_TRUE(RegularFile::Read(victim.string(), 100, text, error));
    EXPECT_EQ(text, "keep me");
}

}  // namespace
}  // namespace sw
