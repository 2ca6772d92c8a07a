#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace sw {

class Component;
class GameObject;
class GameClock;

/// Delayed named calls and routines on the game clock. Owned by the engine, which
/// services it at fixed points of the frame.
class Scheduler {
  public:
    explicit Scheduler(const GameClock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs `fn` after `seconds` of game time, unless cancelled or `owner` is removed first.
    /// With `interval` > 0 it repeats every `interval` seconds after that.
    void Invoke(Component& owner, const std::string& name, double seconds, std::function<void()> fn,
                double interval = -1.0);
    /// Cancels every pending call named `name` of `owner` (others keep theirs).
    void CancelInvoke(const Component& owner, const std::string& name);
    /// Cancels every pending call of `owner`.
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& name) const;
    /// Pending calls across all owners.
    std::size_t pendingInvokeCount() const;

    /// Starts `routine` owned by `owner`: it runs at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    /// Stops the routines of every component on `object` (not its children).
    void StopAllOn(const GameObject& object);
    std::size_t runningRoutineCount() const;

    // Serviced by the engine's frame.
    void RunDueInvokes();
    void ResumeFrameWaits();
    /// Marks the start of a fixed step, before its OnPhysicsStep hooks.
    void BeginPhysicsStep() { ++currentStep_; }
    void ResumePhysicsStepWaits();
    void ResumeEndOfFrameWaits();
    /// Drops finished and orphaned entries.
    void Compact();

    struct Entry;

  private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        double interval;
        std::uint64_t seq;
        std::function<void()> fn;
        bool cancelled = false;
    };

  public:
    struct Entry {
        Ref<Component> owner;
        const Component* ownerKey;
        const GameObject* object;
        Routine routine;
        std::shared_ptr<RoutineStatus> status;
        std::shared_ptr<RoutineStatus> waitingOnChild;
        WaitKind kind = WaitKind::None;
        double due = 0.0;
        std::int64_t suspendedFrame = 0;
        std::int64_t suspendedStep = 0;
        std::function<bool()> predicate;
        bool finished = false;
    };

  private:
    /// Resumes one routine and records what it waits for next.
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    /// Resumes each routine of a snapshot that still waits and still has its owner.
    void ResumeEach(const std::vector<Entry*>& ready);
    bool Frozen() const;
    RoutineHandle Adopt(Component& owner, Routine routine);

    const GameClock& clock_;
    std::vector<std::unique_ptr<Call>> calls_;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::uint64_t nextSeq_ = 0;
    std::int64_t currentStep_ = 0;  // physics steps begun; a step wait needs a later one
};

}  // namespace sw
