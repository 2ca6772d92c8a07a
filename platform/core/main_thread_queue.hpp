#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sw {

/// Callbacks posted from worker threads, run on the main thread at the input point of
/// the next frame. The one place where threads meet.
class MainThreadQueue {
  public:
    /// Safe from any thread.
    void Post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    /// Main thread: runs everything posted so far, in posting order.
    void Drain();
    std::size_t pending() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace sw
