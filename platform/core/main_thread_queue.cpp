/*
 * Collects callbacks from other threads under a mutex and runs them in batches on the thread that
 * drains. With a settle time set, draining also waits for the count of work in flight to reach
 * zero and repeats until a batch comes up empty.
 */
#include "platform/core/main_thread_queue.hpp"

#include <chrono>
#include <exception>
#include <string>

#include "platform/core/log.hpp"

namespace sw {

void MainThreadQueue::Post(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    changed_.notify_all();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

void MainThreadQueue::BeginWork() {
    ++inFlight_;
}

void MainThreadQueue::EndWork() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Lowered under the lock so that Drain cannot check the count, miss this notification and
        // then sleep until its deadline.
        --inFlight_;
    }
    changed_.notify_all();
}

void MainThreadQueue::Drain() {
    using Clock = std::chrono::steady_clock;
    // One deadline covers all rounds of the loop, so follow-up work does not restart the wait.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(settleSeconds_ > 0 ? settleSeconds_ : 0));
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (settleSeconds_ > 0) {
                changed_.wait_until(lock, deadline, [this] { return inFlight_.load() == 0; });
            }
            // Callbacks run from the swapped-out batch with the mutex free, so they can call Post
            // themselves.
            batch.swap(pending_);
        }
        if (batch.empty()) return;
        for (auto& fn : batch) {
            try {
                fn();
            } catch (const std::exception& e) {
                Log::Error(std::string("main-thread callback failed: ") + e.what());
            }
        }
        // A callback may have started more work; when settling, take its result too.
        if (settleSeconds_ <= 0) return;
    }
}

}  // namespace sw
