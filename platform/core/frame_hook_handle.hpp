#pragma once

#include <memory>
#include <utility>

#include "platform/core/frame_hook_list.hpp"

namespace sw {

/// Owns one frame hook: the hook runs until the handle is reset or destroyed. The handle
/// holds its list weakly, so it may outlive the engine that ran the hook.
class FrameHookHandle {
  public:
    FrameHookHandle() = default;
    FrameHookHandle(std::weak_ptr<FrameHookList> list, int id) : list_(std::move(list)), id_(id) {}
    ~FrameHookHandle() { Reset(); }
    FrameHookHandle(FrameHookHandle&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    FrameHookHandle& operator=(FrameHookHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    FrameHookHandle(const FrameHookHandle&) = delete;
    FrameHookHandle& operator=(const FrameHookHandle&) = delete;

    /// Unregisters the hook now (nothing when it is already gone).
    void Reset() {
        if (id_ == 0) return;
        if (auto list = list_.lock()) list->Remove(id_);
        list_.reset();
        id_ = 0;
    }
    /// Still registered with a live engine.
    bool active() const { return id_ != 0 && !list_.expired(); }

  private:
    std::weak_ptr<FrameHookList> list_;
    int id_ = 0;
};

}  // namespace sw
