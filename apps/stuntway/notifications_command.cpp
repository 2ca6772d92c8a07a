// `stuntway notifications list`: the reminders the last start of the game scheduled, kept
// in notifications.json of the data directory, soonest first.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "apps/stuntway/extra_commands.hpp"
#include "frontend/headless/data_dir.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/services/notification_scheduler.hpp"
#include "platform/services/share_sheet.hpp"

namespace sw::app {
namespace {

// Rounds to the nearest minute before splitting into hours: 3570 s gives 59.5 + 0.5 = 60 minutes
// and prints "in 1h 00m", while 20 s rounds down to "in 0h 00m". Zero and negative spans never
// reach the rounding.
std::string Until(double seconds) {
    char text[48];
    if (seconds <= 0.0) return "due, shown at the next start";
    const long long minutes = static_cast<long long>(seconds / 60.0 + 0.5);
    std::snprintf(text, sizeof text, "in %lldh %02lldm", minutes / 60, minutes % 60);
    return text;
}

// Prints the entries in the order ReadFile returns them; nothing is sorted here. An empty list
// still counts as success, and an exception thrown while reading or printing becomes exit status
// 1.
int List(const AppOptions& app) {
    const std::string dir = app.dataDir.empty() ? DefaultDataDir() : app.dataDir;
    const std::string path = (std::filesystem::path(dir) / "notifications.json").string();
    try {
        const auto kept = FileNotificationScheduler::ReadFile(path);
        if (kept.empty()) {
            std::cout << "no reminders pending\n";
            return 0;
        }
        LocalClock clock;
        // Read once, so that every line measures its remaining time from the same moment.
        const DateTime now = clock.Now();
        for (const LocalNotification& n : kept) {
            std::cout << n.fireAt.ToIsoString() << "  " << Until(n.fireAt.SecondsSince(now))
                      << "  #" << n.id << "  " << OneLine(n.title) << ":" << OneLine(n.message)
                      << "\n";
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "stuntway notifications list: " << e.what() << "\n";
        return 1;
    }
}

// Registered while the program's static objects are initialized. The returned callback needs no
// check of which subcommand ran, because one is required and "list" is the only one.
const bool kNotifications = AddExtraCommand("notifications", [](CLI::App& app, AppOptions&) {
    CLI::App* sub = app.add_subcommand("notifications", "The reminders the game has scheduled");
    sub->require_subcommand(1);
    sub->add_subcommand("list", "Every pending reminder with its time and text, soonest first");
    return [](const AppOptions& options) { return List(options); };
});

}  // namespace
}  // namespace sw::app
