// The real binary with the sample remote document that turns every ad and feed on, its
// feeds and pictures served from 127.0.0.1.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/local_http_server.hpp"
#include "tests/support/run_binary.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

std::string SourceFile(const std::string& relative) {
    std::ifstream in(std::string(STUNTWAY_SOURCE_DIR) + "/data/" + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(RemoteSamplesCli, TheHomePageShowsTheMenuFeedsAppAndItsPictureOpensTheStorePage) {
    test::LocalHttpServer server;
    ASSERT_GT(server.port(), 0);
    // The sample names a fixed local port; it is served here on a free one.
    const std::string origin = "http://127.0.0.1:8642";
    for (const char* file : {"remote/remote_config_all_on.json", "remote/cross_promotion_menu.json",
                             "remote/cross_promotion_exit.json", "remote/promo/trucks.png",
                             "remote/promo/bikes.jpg", "remote/promo/rally.png"}) {
        std::string body = SourceFile(file);
        for (std::size_t at; (at = body.find(origin)) != std::string::npos;)
            body.replace(at, origin.size(), server.Url(""));
        server.Route(std::string("/") + file, test::HttpReply::Ok(body));
    }
    test::TempDir data;
    const std::string config = data.File("config.json");
    test::WriteFile(config, R"({"remoteConfig": {"url": ")" +
                                server.Url("/remote/remote_config_all_on.json") + R"("}})");
    const std::string script = data.File("menu_ad.script");
    test::WriteFile(script,
                    "set pref Is_WelComeRewardTakenA string true\n"
                    "set pref PreviousBonusCC int 1\n"
                    "set pref BonusTakenB string true\n"
                    "wait 5\n"
                    "expect scene Scn_Menu_Updated\n"
                    "expect active MenuAdPage true\n"
                    "expect pref CurrentMenuAdIndex 0\n"
                    "tap MenuAdImgNew\n"
                    "frames 1\n"
                    "expect active MenuAdPage false\n");
    const auto r = test::RunStuntway({"--headless", "--trace", "--data-dir", data.str(), "--config",
                                      config, "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("url https://play.google.com/store/apps/details?id="
                         "com.stuntway.monstertrucks"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("analytics MenuAd_Click ="), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
    // Every picture of both feeds was fetched, this game's own one in the menu feed aside.
    EXPECT_EQ(server.Count("/remote/promo/trucks.png"), 2);
    EXPECT_EQ(server.Count("/remote/promo/bikes.jpg"), 1);
    EXPECT_EQ(server.Count("/remote/promo/rally.png"), 1);
}

}  // namespace
}  // namespace sw
