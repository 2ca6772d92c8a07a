// `stuntway analytics list|export`: the analytics events kept on this device, those the
// collector has not taken yet (or all of them when none is configured).
#include <CLI/CLI.hpp>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "apps/stuntway/extra_commands.hpp"
#include "frontend/headless/data_dir.hpp"
#include "platform/services/analytics_journal.hpp"

namespace sw::app {
namespace {

// Formats seconds since the Unix epoch as UTC with milliseconds. Rounding down instead of towards
// zero keeps the fraction positive before 1970: -0.25 gives whole second -1 and 750 ms, printed as
// 1969-12-31T23:59:59.750Z.
std::string IsoTime(double seconds) {
    const auto whole = static_cast<std::time_t>(std::floor(seconds));
    const int millis =
        static_cast<int>(std::floor((seconds - static_cast<double>(whole)) * 1000.0));
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[48];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime returns the length without the terminator, so writing at `text + n` replaces that
    // terminator and joins the milliseconds straight on.
    std::snprintf(text + n, sizeof text - n, ".%03dZ", millis);
    return text;
}

std::string JournalPath(const AppOptions& app) {
    const std::string dir = app.dataDir.empty() ? DefaultDataDir() : app.dataDir;
    return (std::filesystem::path(dir) / "analytics.db").string();
}

int List(const AppOptions& app) {
    const std::string path = JournalPath(app);
    // A device without a journal file is a normal case: it reports zero events and succeeds, and
    // the journal is never opened.
    if (!std::filesystem::exists(path)) {
        std::cout << "0 events kept, 0 dropped (no journal at " << path << ")\n";
        return 0;
    }
    AnalyticsJournal journal(path);
    const auto entries = journal.Oldest();
    for (const JournalEntry& e : entries) {
        std::cout << e.id << " " << IsoTime(e.time) << " " << e.event.name << " "
                  << e.event.parameter << "=" << e.event.value << "\n";
    }
    std::cout << entries.size() << " events kept, " << journal.Dropped()
              << " dropped over the cap\n";
    return 0;
}

int Export(const AppOptions& app, const std::string& out) {
    const std::string path = JournalPath(app);
    std::ofstream file;
    // The output is opened before the journal is looked at, so an unwritable path fails first. An
    // earlier export is truncated, and with no journal the file is left empty with status 0.
    if (!out.empty()) {
        file.open(out, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::cerr << "stuntway analytics export: cannot write " << out << "\n";
            return 1;
        }
    }
    std::ostream& stream = out.empty() ? std::cout : file;
    if (!std::filesystem::exists(path)) return 0;
    AnalyticsJournal journal(path);
    for (const JournalEntry& e : journal.Oldest()) {
        const nlohmann::json line{{"id", e.id},
                                  {"time", IsoTime(e.time)},
                                  {"name", e.event.name},
                                  {"parameter", e.event.parameter},
                                  {"value", e.event.value}};
        // An indent of -1 keeps each event on a single line, which the JSON lines format needs.
        // Invalid UTF-8 in a stored string is replaced instead of making dump throw halfway
        // through the export.
        stream << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    // Buffered output can fail as late as the flush. Stream errors stick, so one test after it
    // also catches a write that failed earlier in the loop.
    stream.flush();
    if (!stream) {
        std::cerr << "stuntway analytics export: writing " << (out.empty() ? "stdout" : out)
                  << " failed\n";
        return 1;
    }
    // Goes to stderr so that events exported to standard output remain pure JSON lines.
    if (const auto dropped = journal.Dropped(); dropped > 0)
        std::cerr << dropped << " older events were dropped over the journal's cap\n";
    return 0;
}

const bool kAnalytics = AddExtraCommand("analytics", [](CLI::App& app, AppOptions&) {
    // Shared because the `--out` option writes into this string during parsing, after this lambda
    // has returned. The capture below keeps it alive.
    auto out = std::make_shared<std::string>();
    CLI::App* analytics =
        app.add_subcommand("analytics", "The analytics events kept on this device");
    analytics->require_subcommand(1);
    CLI::App* list = analytics->add_subcommand("list", "One line per kept event, oldest first");
    CLI::App* exported =
        analytics->add_subcommand("export", "The kept events as JSON lines, oldest first");
    exported->add_option("--out", *out, "Write to FILE instead of the standard output");
    return [out, list, exported](const AppOptions& parsed) {
        if (list->parsed()) return List(parsed);
        if (exported->parsed()) return Export(parsed, *out);
        return 1;
    };
});

}  // namespace
}  // namespace sw::app
