#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace sw {

/// Points of the frame where platform systems (physics, tweens, input, drawing) run.
enum class FramePhase {
    Input,   ///< after the scene switch, before the main-thread queue
    Tweens,  ///< after delayed calls and routines, before OnLateUpdate
    Pool,    ///< right after the tweens: the object pool switches off copies left behind
    Draw,    ///< after OnLateUpdate
};

/// The system callbacks of each frame phase, in the order they were added. Hooks may add
/// and remove hooks while they run: an added one waits for the next run, a removed one
/// never runs again (one running at that moment finishes).
class FrameHookList {
  public:
    using Hook = std::function<void(double dt)>;

    int Add(FramePhase phase, Hook hook);
    void Remove(int id);
    /// Runs the phase's hooks with `dt` seconds.
    void Run(FramePhase phase, double dt);

  private:
    struct Entry {
        int id;
        FramePhase phase;
        Hook fn;
    };
    // Shared so a hook removed while it runs stays alive until it returns.
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
    int running_ = 0;
};

}  // namespace sw
