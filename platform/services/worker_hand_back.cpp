/*
 * Counts workers in flight and passes their results to the main-thread queue, with one mutex
 * guarding the count, alive_ and the use of the queue.
 */
#include "platform/services/worker_hand_back.hpp"

#include "platform/core/main_thread_queue.hpp"

namespace sw {

void WorkerHandBack::Begin() {
    std::lock_guard lock(mutex_);
    ++inFlight_;
    queue_->BeginWork();
}

bool WorkerHandBack::Alive() {
    std::lock_guard lock(mutex_);
    return alive_;
}

void WorkerHandBack::HandBack(const std::shared_ptr<WorkerHandBack>& self,
                              std::function<void()> fn) {
    std::lock_guard lock(self->mutex_);
    // Close has already ended this worker's share of the queue's work; ending it again would upset
    // the balance.
    if (!self->alive_) return;
    self->queue_->Post([self, fn = std::move(fn)] {
        // Checked again, since Close may run between posting and draining.
        if (self->Alive()) fn();
    });
    --self->inFlight_;
    self->queue_->EndWork();
}

void WorkerHandBack::Close() {
    std::lock_guard lock(mutex_);
    alive_ = false;
    // A settling frame must not wait for results nobody will take.
    for (; inFlight_ > 0; --inFlight_) queue_->EndWork();
}

}  // namespace sw
