/*
 * Listens to the engine's event trace and to the log, and writes both to one stream as lines
 * stamped with game time. Trace events and main-thread log lines are printed at once; log lines
 * from other threads are first queued for the main thread.
 */
#include "frontend/headless/trace_printer.hpp"

#include <cstdio>
#include <ostream>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw {

TracePrinter::TracePrinter(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    traceListener_ = engine_.trace().AddListener([this](const std::string& e) { Print(e); });
    logListener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
        std::string line = std::string("log ") + LogLevelName(level) + " " + std::string(text);
        if (std::this_thread::get_id() == mainThread_) {
            Print(line);
            return;
        }
        // The clock and the stream belong to the main thread.
        engine_.mainThread().Post([this, alive = std::weak_ptr<bool>(alive_), line] {
            if (alive.lock()) Print(line);
        });
    });
}

TracePrinter::~TracePrinter() {
    // Both listeners capture this, so they have to go before the object does.
    engine_.trace().RemoveListener(traceListener_);
    Log::RemoveListener(logListener_);
}

void TracePrinter::Print(const std::string& event) {
    char stamp[32];
    // A time of 3.14159 gives "t=3.14 ".
    std::snprintf(stamp, sizeof stamp, "t=%.2f ", engine_.clock().time());
    // One line per event: fold any line breaks of multi-line texts.
    std::string line = event;
    for (char& ch : line) {
        if (ch == '\n' || ch == '\r') ch = ' ';
    }
    out_ << stamp << line << '\n';
    out_.flush();
}

}  // namespace sw
