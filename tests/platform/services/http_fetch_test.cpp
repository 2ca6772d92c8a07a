// Fetches that could hang the game's exit: no time-out, a server that never answers, a FIFO.
#include "platform/services/http_fetch.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "tests/support/local_http_server.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

TEST(HttpFetch, TimeOutsAreHeldToASaneRange) {
    // 0 means "never" to libcurl, a negative value is refused and 1e30 overflows a long.
    const struct {
        double seconds;
        long milliseconds;
    } cases[] = {
        {5.0, 5000},         {0.0, 100},    {-1.0, 100},
        {std::nan(""), 100}, {1e30, 60000}, {std::numeric_limits<double>::infinity(), 60000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeoutMilliseconds(c.seconds), c.milliseconds) << c.seconds;
}

TEST(HttpFetch, AServerThatNeverAnswersOrAFifoEndsTheFetchWithAReason) {
    test::LocalHttpServer server;
    ASSERT_GT(server.port(), 0);
    server.Route("/config.json", test::HttpReply::Silent());
    test::TempDir dir;
    const std::string fifo = (dir.path() / "remote_config.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string url;
        double timeout;
        const char* reason;
    } cases[] = {
        {server.Url("/config.json"), 0.0, "timed out"},
        {server.Url("/config.json"), -1.0, "timed out"},
        {"file://" + fifo, 1e30, "a FIFO"},
        {"file:///dev/zero", 5.0, "a device"},
    };
    for (const auto& c : cases) {
        const HttpFetchResult r = HttpFetch(c.url, {.timeoutSeconds = c.timeout, .maxBytes = 1024});
        EXPECT_FALSE(r.ok) << c.url;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.url << ": " << r.error;
    }
}

// Local files are read by the game itself: the forms of a file:// URL it accepts give the
// file whole; one over the size bound or naming a host is refused with the reason.
TEST(HttpFetch, AFileUrlGivesTheFileWholeOrTheReasonItCannot) {
    test::TempDir dir;
    const std::string path = (dir.path() / "remote config.json").string();
    static constexpr char kText[] = "{\"a\": \"b\"}\n\0tail";  // a NUL inside, kept
    const std::string text(kText, sizeof kText - 1);
    const std::string overBound = "more than " + std::to_string(text.size() - 1);
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    std::string encoded = path;
    encoded.replace(encoded.find(' '), 1, "%20");
    const struct {
        std::string url;
        std::size_t maxBytes;
        const char* reason;  ///< nullptr: read whole
    } cases[] = {
        {"file://" + encoded, 1024, nullptr},
        {"file://localhost" + encoded, 1024, nullptr},
        {"file://" + encoded, text.size(), nullptr},
        {"file://" + encoded, text.size() - 1, overBound.c_str()},
        {"file://" + (dir.path() / "missing.json").string(), 1024, "missing.json: cannot open"},
        {"file://elsewhere" + encoded, 1024, "names no local absolute path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const HttpFetchResult r = HttpFetch(c.url, {.maxBytes = c.maxBytes});
        if (!c.reason) {
            EXPECT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.body, text);
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.body.empty());
            EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        }
    }
}

TEST(HttpFetch, ServerRepliesAreTakenOnlyWhenTheyAreWhole) {
    test::LocalHttpServer server;
    ASSERT_GT(server.port(), 0);
    server.RouteSequence("/feed.json",
                         {test::HttpReply::Status(500, "busy"), test::HttpReply::Ok("{\"a\":1}")});
    server.Route("/huge.json", test::HttpReply::Ok("{").Padding(100u * 1024 * 1024));
    server.Route("/moved", test::HttpReply::Redirect(server.Url("/feed.json")));
    server.Route("/to-file", test::HttpReply::Redirect("file:///etc/passwd"));
    const struct {
        std::string url;
        bool ok;
        const char* bodyOrReason;
    } cases[] = {
        {server.Url("/feed.json"), false, "500"},  {server.Url("/feed.json"), true, "{\"a\":1}"},
        {server.Url("/moved"), true, "{\"a\":1}"}, {server.Url("/to-file"), false, ""},
        {server.Url("/huge.json"), false, ""},     {server.Url("/missing"), false, "404"},
    };
    for (const auto& c : cases) {
        const HttpFetchResult r = HttpFetch(c.url, {.timeoutSeconds = 10.0, .maxBytes = 4096});
        EXPECT_EQ(r.ok, c.ok) << c.url << ": " << r.error;
        const std::string& seen = c.ok ? r.body : r.error;
        EXPECT_NE(seen.find(c.bodyOrReason), std::string::npos) << c.url << ": " << seen;
    }
    // The redirect to a file was refused before it was followed, and the cut-short download
    // did not wait for the whole 100 MB to arrive.
    EXPECT_EQ(server.Count("/feed.json"), 3);
}

}  // namespace
}  // namespace sw
