#pragma once

#include <string>

namespace sw {

class EventTrace;

/// The program's own window or task, as a phone's host activity is: it can be sent to the
/// background and finished. Finishing asks the front end to leave its frame loop at the end
/// of the frame; the front end then tears the scene down and closes the preference store.
class HostActivity {
  public:
    explicit HostActivity(EventTrace* trace = nullptr) : trace_(trace) {}
    virtual ~HostActivity() = default;

    /// Sends the program behind other windows; `nonRoot` as on a phone. False when it
    /// could not be done (the caller passes the failure on).
    virtual bool moveTaskToBack(bool nonRoot);
    /// Asks the front end to quit cleanly after this frame.
    virtual void finish();

    /// A finish has been asked for: the front end stops after the current frame.
    bool finishing() const { return finishing_; }
    /// How many times the program was sent to the background.
    int timesMovedToBack() const { return movedToBack_; }

  private:
    EventTrace* trace_;
    bool finishing_ = false;
    int movedToBack_ = 0;
};

}  // namespace sw
