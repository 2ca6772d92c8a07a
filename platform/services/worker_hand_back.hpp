#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace sw {

class MainThreadQueue;

/// What a service shares with the worker threads it starts. The queue lives in the engine,
/// which outlives the service; a worker may outlive both, so it reaches the queue only
/// under the lock and only while the service is alive.
class WorkerHandBack {
  public:
    explicit WorkerHandBack(MainThreadQueue& queue) : queue_(&queue) {}

    /// On the main thread, before a worker starts: a settling frame waits for it.
    void Begin();
    bool Alive();
    /// From a worker: posts `fn` to the main thread unless the service has gone; `fn` runs
    /// only if it is still there when the queue gets to it.
    static void HandBack(const std::shared_ptr<WorkerHandBack>& self, std::function<void()> fn);
    /// When the service goes: later hand-backs are dropped.
    void Close();

  private:
    std::mutex mutex_;
    MainThreadQueue* queue_;
    bool alive_ = true;
    int inFlight_ = 0;  // workers begun and not yet handed back
};

}  // namespace sw
