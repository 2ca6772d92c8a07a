/*
 * Counts moves to the background and latches the finish request, so repeated finish calls emit one
 * trace line at most.
 */
#include "platform/services/host_activity.hpp"

#include "platform/core/engine.hpp"

namespace sw {

bool HostActivity::moveTaskToBack(bool nonRoot) {
    ++movedToBack_;
    if (trace_) trace_->Emit(std::string("host moveTaskToBack ") + (nonRoot ? "true" : "false"));
    return true;
}

void HostActivity::finish() {
    if (finishing_) return;
    finishing_ = true;
    if (trace_) trace_->Emit("host finish");
}

}  // namespace sw
