#include "platform/core/frame_hook_list.hpp"

#include <algorithm>

namespace sw {

int FrameHookList::Add(FramePhase phase, Hook hook) {
    entries_.push_back(std::make_shared<Entry>(Entry{nextId_, phase, std::move(hook)}));
    return nextId_++;
}

void FrameHookList::Remove(int id) {
    for (auto& e : entries_) {
        if (e->id == id) e->id = 0;
    }
    // While hooks run, the walk owns the indices; it drops the removed ones when done.
    if (running_ == 0) std::erase_if(entries_, [](const auto& e) { return e->id == 0; });
}

void FrameHookList::Run(FramePhase phase, double dt) {
    ++running_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Entry> e = entries_[i];
        if (e->id != 0 && e->phase == phase) e->fn(dt);
    }
    if (--running_ == 0) std::erase_if(entries_, [](const auto& e) { return e->id == 0; });
}

}  // namespace sw
