#pragma once

#include <iosfwd>
#include <string>

namespace sw {

class Engine;

/// Prints one line per observable event, "t=<game time, 2 decimals> <event>", for as long
/// as it lives: scene loads, stored values, log lines and whatever else the engine's event
/// trace carries. Tests and tools parse these lines; keep them stable.
class TracePrinter {
  public:
    TracePrinter(Engine& engine, std::ostream& out);
    ~TracePrinter();
    TracePrinter(const TracePrinter&) = delete;
    TracePrinter& operator=(const TracePrinter&) = delete;

    /// One line stamped with the current game time.
    void Print(const std::string& event);

  private:
    Engine& engine_;
    std::ostream& out_;
    int traceListener_ = 0;
    int logListener_ = 0;
};

}  // namespace sw
