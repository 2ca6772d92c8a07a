#include "platform/core/main_thread_queue.hpp"

#include <exception>
#include <string>

#include "platform/core/log.hpp"

namespace sw {

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread callback failed: ") + e.what());
        }
    }
}

}  // namespace sw
