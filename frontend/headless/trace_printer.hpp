#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <thread>

namespace sw {

class Engine;

/// Prints one line per observable event, "t=<game time, 2 decimals> <event>", for as long
/// as it lives: scene loads, stored values, log lines and whatever else the engine's event
/// trace carries. Tests and tools parse these lines; keep them stable. A line logged on a
/// worker thread is printed on the main thread at the next frame, stamped with its time.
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
    std::thread::id mainThread_ = std::this_thread::get_id();
    // Lines posted from worker threads check it: the printer may go before they arrive.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sw
