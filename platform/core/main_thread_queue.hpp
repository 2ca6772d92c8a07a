#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace sw {

/// Callbacks posted from worker threads, run on the main thread at the input point of
/// the next frame. The one place where threads meet.
class MainThreadQueue {
  public:
    /// Safe from any thread.
    void Post(std::function<void()> fn);
    /// Main thread: runs everything posted so far, in posting order. When settling, first
    /// waits (up to the settle time) for the work in flight to post its results.
    void Drain();
    std::size_t pending() const;

    /// Marks work started for a worker whose result will be posted; pair with EndWork.
    void BeginWork();
    /// Safe from any thread; call after the result has been posted.
    void EndWork();
    int workInFlight() const { return inFlight_.load(); }

    /// Headless runs settle: a frame that finds work in flight waits for it, so results
    /// land in the same frame of virtual time on every run. `seconds` <= 0 turns it off.
    void SetSettleTimeout(double seconds) { settleSeconds_ = seconds; }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::function<void()>> pending_;
    std::atomic<int> inFlight_{0};
    double settleSeconds_ = 0.0;
};

}  // namespace sw
