#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace sw {

/// What a suspended routine waits for.
enum class WaitKind { None, Seconds, NextFrame, NextPhysicsStep, EndOfFrame, Until, Child };

class Routine;

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;
    std::unique_ptr<Routine> child;
};

/// A timed routine: a C++20 coroutine owned by a component and resumed by the scheduler.
/// Write `Routine Fly() { co_await Seconds(1.0); ... }` and start it with StartRoutine.
///
/// GCC 12 destroys temporaries of a co_await expression wrongly when a routine is stopped
/// while it waits there. Keep such expressions free of temporaries with destructors: bind
/// a condition that captures more than pointers to a local first,
/// `Until loaded([op] { return op->isDone(); }); co_await loaded;`.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle handle() const { return handle_; }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside another runs it as a child; the parent resumes when it ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(std::coroutine_handle<promise_type> parent) {
        parent.promise().wait.kind = WaitKind::Child;
        parent.promise().wait.child = std::make_unique<Routine>(std::move(*this));
    }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Awaitable: wait `seconds` of game time (stands still while the time scale is 0).
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait.kind = WaitKind::Seconds;
        h.promise().wait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Awaitable: resume in the next frame, after the updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait.kind = WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

/// Awaitable: resume at the next fixed physics step, before the world advances.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait.kind = WaitKind::NextPhysicsStep;
    }
    void await_resume() const noexcept {}
};

/// Awaitable: resume after the frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        h.promise().wait.kind = WaitKind::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

/// Awaitable: resume in the first frame (after the updates) in which `predicate` holds.
/// Owns the condition until the routine takes it over when it suspends. GCC 12 mis-destroys
/// awaiter temporaries of a routine stopped while it waits, so by then the awaiter must hold
/// nothing that a missed or repeated destruction could leak or free twice: it is empty.
class Until {
  public:
    template <class F>
    explicit Until(F&& predicate)
        : predicate_(std::make_unique<std::function<bool()>>(std::forward<F>(predicate))) {}
    Until(Until&&) noexcept = default;
    Until& operator=(Until&&) noexcept = default;
    Until(const Until&) = delete;
    Until& operator=(const Until&) = delete;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        std::unique_ptr<std::function<bool()>> owned = std::move(predicate_);
        h.promise().wait.kind = WaitKind::Until;
        if (owned) h.promise().wait.predicate = std::move(*owned);
    }
    void await_resume() const noexcept {}

  private:
    std::unique_ptr<std::function<bool()>> predicate_;
};

/// Shared state of a started routine, read through RoutineHandle.
struct RoutineStatus {
    bool running = true;
};

/// Weak handle to a started routine: stop it or ask whether it still runs.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}
    bool IsRunning() const { return status_ && status_->running; }
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineStatus>& status() const { return status_; }

  private:
    std::shared_ptr<RoutineStatus> status_;
};

}  // namespace sw
