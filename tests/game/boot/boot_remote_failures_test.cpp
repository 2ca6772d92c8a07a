// The boot reaches the menu whatever the remote document or the network does.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "game/scenes/game_scenes.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/local_remote_config.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw::game {
namespace {

// Boots the game with a LocalRemoteConfig aimed at a broken document, a missing file, an
// unsupported scheme or a silent server, and checks that scene 1 still loads about 2.1 s into
// engine time. BootWith runs one whole boot in a fresh Engine and returns the load time together
// with the log lines it heard. The tests then search those lines for the reason of the failure.
constexpr double kFrame = 1.0 / 60.0;

struct Outcome {
    // Stays at -1 when scene 1 never loads, so a boot that gets stuck fails the time check.
    double firstScene = -1;
    std::vector<std::string> log;
};

Outcome BootWith(const std::string& url, double timeoutSeconds = 2.0) {
    // This state is static and outlives the Engine, so without the reset one case would start from
    // what the previous one left behind.
    StaticVariables::ResetRunState();
    Outcome out;
    Engine engine;
    engine.mainThread().SetSettleTimeout(10.0);
    LocalRemoteConfigDef def;
    def.url = url;
    def.fetch.timeoutSeconds = timeoutSeconds;
    engine.SetService<RemoteConfigService>(
        std::make_shared<LocalRemoteConfig>(engine.mainThread(), def));
    RegisterGameScenes(engine.scenes());
    int listener =
        Log::AddListener([&](LogLevel, std::string_view text) { out.log.emplace_back(text); });
    engine.scenes().AddLoadedListener([&](const std::string&, int index) {
        // Keeps the first load only; a later reload of scene 1 does not move the time.
        if (index == 1 && out.firstScene < 0) out.firstScene = engine.clock().time();
    });
    engine.scenes().LoadScene(0);
    while (engine.clock().time() < 7.0) engine.Frame(kFrame);
    // The log is shared by the whole process while the lambda refers to a local of this call, so
    // the listener has to go before the return or a later message would write through a dead
    // reference.
    Log::RemoveListener(listener);
    return out;
}

bool Logged(const Outcome& o, const std::string& part) {
    for (const auto& l : o.log) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(BootRemoteFailures, BadDocumentsAndMissingFilesFailFastToTheMenu) {
    test::TempDir dir;
    const std::string notJson = (dir.path() / "broken.json").string();
    test::WriteFile(notJson, "{ this is not json");
    const std::string notObject = (dir.path() / "list.json").string();
    test::WriteFile(notObject, "[1, 2, 3]");
    struct Case {
        std::string url;
        std::string logged;
    };
    const Case cases[] = {
        {"file://" + notJson, "not valid JSON"},
        {"file://" + notObject, "expected a JSON object"},
        {"file://" + (dir.path() / "missing.json").string(), "missing.json"},
        {"gopher://example.invalid/config", "unsupported URL scheme"},
    };
    for (const auto& c : cases) {
        Outcome o = BootWith(c.url);
        // The failure path hands over 0.1 s after the answer, and the menu follows 2 s later.
        EXPECT_NEAR(o.firstScene, 2.1, kFrame + 1e-9) << c.url;
        EXPECT_TRUE(Logged(o, c.logged)) << c.url;
        EXPECT_TRUE(Logged(o, "Fetch failed for unknown reason")) << c.url;
    }
}

TEST(BootRemoteFailures, AServerThatNeverAnswersTimesOut) {
    int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(server, 4), 0);  // accepted by the kernel, never answered
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url =
        "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/remote.json";
    // The timeout is 0.3 s, yet the menu is still expected at 2.1 s: the clock advances by the
    // fixed step given to Frame, so the real time spent waiting for the server does not show in
    // it.
    Outcome o = BootWith(url, 0.3);
    close(server);
    EXPECT_NEAR(o.firstScene, 2.1, kFrame + 1e-9);
    EXPECT_TRUE(Logged(o, "remote config fetch failed")) << url;
}

}  // namespace
}  // namespace sw::game
