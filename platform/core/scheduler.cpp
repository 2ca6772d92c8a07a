/*
 * Runs delayed calls and coroutine routines against one game clock. Each service pass first
 * collects raw pointers to the entries that are ready, then runs their code, which may itself add,
 * cancel or stop entries. The entries live on the heap behind unique_ptr, so a growing list does
 * not move them, and cancelling or stopping only sets a flag that the pass checks again before
 * running an entry. Compact is the one place that erases, so it must not be called from code that
 * a pass is running.
 */
#include "platform/core/scheduler.hpp"

#include <algorithm>

#include "platform/core/component.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace sw {

Scheduler::~Scheduler() = default;

// Names need not be unique: a second call of the same name is queued beside the first. One queued
// while RunDueInvokes is working waits for a later pass, even with zero seconds.
void Scheduler::Invoke(Component& owner, const std::string& name, double seconds,
                       std::function<void()> fn, double interval) {
    auto call = std::make_unique<Call>();
    call->owner = Ref<Component>(&owner);
    call->ownerKey = &owner;
    call->name = name;
    call->due = clock_.time() + std::max(0.0, seconds);
    call->interval = interval;
    call->seq = nextSeq_++;
    call->fn = std::move(fn);
    calls_.push_back(std::move(call));
}

void Scheduler::CancelInvoke(const Component& owner, const std::string& name) {
    for (auto& c : calls_) {
        if (c->ownerKey == &owner && c->name == name) c->cancelled = true;
    }
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    for (auto& c : calls_) {
        if (c->ownerKey == &owner) c->cancelled = true;
    }
}

// A one-shot call is flagged before its function runs, so from inside that function this gives
// false unless it has queued itself again; a repeating call still counts.
bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->cancelled && c->ownerKey == &owner && c->owner && c->name == name;
    });
}

std::size_t Scheduler::pendingInvokeCount() const {
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [](const auto& c) { return !c->cancelled && c->owner; }));
}

bool Scheduler::Frozen() const {
    return clock_.timeScale() == 0.0;
}

void Scheduler::RunDueInvokes() {
    if (Frozen()) return;
    const double now = clock_.time() + GameClock::kEpsilon;
    std::vector<Call*> due;
    for (auto& c : calls_) {
        if (!c->cancelled && c->owner && c->due <= now) due.push_back(c.get());
    }
    std::sort(due.begin(), due.end(), [](const Call* a, const Call* b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (Call* c : due) {
        if (c->cancelled || !c->owner) continue;
        if (c->interval > 0.0) {
            // Counting from the due time, not from now, keeps the rhythm: due at 1.0 with interval
            // 0.5 and run at 1.02, the next is due at 1.5. A pass runs a call once at most, so
            // after a long frame missed repeats follow one per pass.
            c->due += c->interval;
        } else {
            c->cancelled = true;  // done; a call may schedule itself again by name
        }
        // Move the callable out for one-shot calls, so it may reschedule itself safely.
        std::function<void()> fn = c->interval > 0.0 ? c->fn : std::move(c->fn);
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("delayed call \"") + c->name + "\" failed: " + e.what());
        }
    }
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("cannot start a routine on inactive object \"" + owner.gameObject().name() +
                   "\"");
        return {};
    }
    return Adopt(owner, std::move(routine));
}

// Stores the entry before its first Resume, so code in the routine's body can already find it
// through StopAll. The routine may have ended by the time the handle is returned.
RoutineHandle Scheduler::Adopt(Component& owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->owner = Ref<Component>(&owner);
    entry->ownerKey = &owner;
    entry->object = &owner.gameObject();
    entry->routine = std::move(routine);
    entry->status = std::make_shared<RoutineStatus>();
    Entry* raw = entry.get();
    routines_.push_back(std::move(entry));
    RoutineHandle handle(raw->status);
    Resume(*raw);
    return handle;
}

void Scheduler::Resume(Entry& entry) {
    for (;;) {
        if (entry.finished) return;
        auto h = entry.routine.handle();
        h.promise().wait = RoutineWait{};
        h.resume();
        if (entry.finished) return;  // stopped from inside its own body
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                Log::Error("routine on \"" + entry.object->name() + "\" failed: " + e.what());
            } catch (...) {
                Log::Error("routine on \"" + entry.object->name() + "\" failed");
            }
            Finish(entry);
            return;
        }
        if (h.done()) {
            Finish(entry);
            return;
        }
        RoutineWait& wait = h.promise().wait;
        entry.kind = wait.kind;
        // Frame waits compare against this, so a routine suspended in frame 10 resumes in frame 11
        // at the earliest, even when it waits for zero seconds.
        entry.suspendedFrame = clock_.frameCount();
        entry.suspendedStep = currentStep_;
        switch (wait.kind) {
            case WaitKind::Seconds:
                entry.due = clock_.time() + wait.seconds;
                break;
            case WaitKind::Until:
                entry.predicate = std::move(wait.predicate);
                break;
            // The child becomes a separate entry with the same owner and runs now to its first
            // wait. The parent then only watches the child's status, so stopping the child lets
            // the parent go on, while stopping the parent leaves the child running.
            case WaitKind::Child: {
                Component* owner = entry.owner.Get();
                if (!owner) {
                    Finish(entry);
                    return;
                }
                std::unique_ptr<Routine> child = std::move(wait.child);
                RoutineHandle childHandle = Adopt(*owner, std::move(*child));
                if (!childHandle.IsRunning()) continue;  // the child ended at once
                entry.waitingOnChild = childHandle.status();
                break;
            }
            default:
                break;
        }
        return;
    }
}

// Only marks the entry, since a routine may stop itself while its coroutine is still executing;
// the entry is kept until Compact erases it. Clearing the running flag also releases a parent that
// waits on this routine.
void Scheduler::Finish(Entry& entry) {
    entry.finished = true;
    entry.status->running = false;
    entry.predicate = nullptr;
}

void Scheduler::Stop(const RoutineHandle& handle) {
    if (!handle.status()) return;
    for (auto& e : routines_) {
        if (e->status == handle.status() && !e->finished) Finish(*e);
    }
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& e : routines_) {
        if (e->ownerKey == &owner && !e->finished) Finish(*e);
    }
}

void Scheduler::StopAllOn(const GameObject& object) {
    for (auto& e : routines_) {
        if (e->object == &object && !e->finished) Finish(*e);
    }
}

std::size_t Scheduler::runningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& e) { return !e->finished; }));
}

// Picks the entries before any is resumed, because a resumed routine may start others and so
// reallocate the list being walked. Those newcomers are not part of the current pass.
template <class Pred>
static std::vector<Scheduler::Entry*> Snapshot(std::vector<std::unique_ptr<Scheduler::Entry>>& all,
                                               Pred pred) {
    std::vector<Scheduler::Entry*> out;
    for (auto& e : all) {
        if (!e->finished && pred(*e)) out.push_back(e.get());
    }
    return out;
}

void Scheduler::ResumeFrameWaits() {
    if (Frozen()) return;
    const std::int64_t frame = clock_.frameCount();
    const double now = clock_.time() + GameClock::kEpsilon;
    auto ready = Snapshot(routines_, [&](Entry& e) {
        switch (e.kind) {
            case WaitKind::Seconds:
                return frame > e.suspendedFrame && e.due <= now;
            case WaitKind::NextFrame:
                return frame > e.suspendedFrame;
            case WaitKind::Until:
                return frame > e.suspendedFrame;
            case WaitKind::Child:
                // No frame test here: a child that ended before this pass frees its parent in the
                // same frame. One that ends during the pass frees it at the next pass, as the
                // snapshot is already taken.
                return e.waitingOnChild && !e.waitingOnChild->running;
            default:
                return false;
        }
    });
    for (Entry* e : ready) {
        if (e->finished) continue;
        if (!e->owner) {
            Finish(*e);
            continue;
        }
        if (e->kind == WaitKind::Until) {
            bool done = false;
            try {
                done = e->predicate && e->predicate();
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine wait condition failed: ") + ex.what());
                Finish(*e);
                continue;
            }
            if (!done) continue;
        }
        Resume(*e);
    }
}

void Scheduler::ResumeEach(const std::vector<Entry*>& ready) {
    for (Entry* e : ready) {
        if (e->finished) continue;
        if (!e->owner) {
            Finish(*e);
            continue;
        }
        Resume(*e);
    }
}

void Scheduler::ResumePhysicsStepWaits() {
    ResumeEach(Snapshot(routines_, [&](Entry& e) {
        // A wait begun in step 7 is met in step 8, not by another call within step 7.
        return e.kind == WaitKind::NextPhysicsStep && currentStep_ > e.suspendedStep;
    }));
}

void Scheduler::ResumeEndOfFrameWaits() {
    if (Frozen()) return;
    // With no frame test, a wait begun earlier in this frame ends in it; one begun during this
    // pass waits for the next.
    ResumeEach(Snapshot(routines_, [&](Entry& e) { return e.kind == WaitKind::EndOfFrame; }));
}

void Scheduler::Compact() {
    std::erase_if(calls_, [](const auto& c) { return c->cancelled || !c->owner; });
    std::erase_if(routines_, [](const auto& e) { return e->finished || !e->owner; });
}

}  // namespace sw
