#pragma once
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   Routine SpawnCars() {
//       for (;;) { ...; co_await Wait(40); }
//   }
//   StartRoutine(SpawnCars());
//
// A routine runs at once until its first co_await, then the engine resumes it
// after the updates of the frame its wait is over in. It ends with its owner:
// when the owner's object is deactivated or destroyed it is never resumed again.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/object.h"

namespace rs {

class Behaviour;
class Routine;

namespace detail {

enum class WaitKind { Running, GameTime, UnscaledTime, NextFrame, EndOfFrame, Until, Child, Done };

struct RoutineState;
}  // namespace detail

class Routine {
  public:
    struct promise_type {
        std::shared_ptr<detail::RoutineState> state;

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    // `co_await Other();` runs Other under the same owner and waits for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

namespace detail {
struct RoutineState {
    Routine::Handle handle;
    Ref<Behaviour> owner;
    WaitKind wait = WaitKind::Running;
    double until = 0;
    int64_t sinceFrame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
    bool running = false;
    bool stopped = false;
};
}  // namespace detail

// A started routine; it can be stopped or awaited by another routine.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool done() const;
    bool await_ready() const { return done(); }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const {}

  private:
    friend class RoutineScheduler;
    std::weak_ptr<detail::RoutineState> state_;
};

// What a routine can wait for.
struct WaitAwaiter {
    detail::WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const {}
};

// Game-time seconds: frozen while the time scale is 0.
inline WaitAwaiter Wait(double seconds) {
    return {detail::WaitKind::GameTime, seconds, {}};
}
// Real seconds, for what must move while the game is paused.
inline WaitAwaiter WaitUnscaled(double seconds) {
    return {detail::WaitKind::UnscaledTime, seconds, {}};
}
inline WaitAwaiter NextFrame() {
    return {detail::WaitKind::NextFrame, 0, {}};
}
// After the late updates of this frame, before anything is destroyed.
inline WaitAwaiter EndOfFrame() {
    return {detail::WaitKind::EndOfFrame, 0, {}};
}
// Checked once per frame from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {detail::WaitKind::Until, 0, std::move(predicate)};
}
inline WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle waiting);
    void await_resume() const {}
};

// Delayed calls and routines of every behaviour; owned by the engine.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Behaviour& owner);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour& owner);
    int RunningCount(const Behaviour& owner) const;
    int RunningCount() const { return static_cast<int>(routines_.size()); }

    // Delayed calls on game time; cancelled when the owner is destroyed.
    void Invoke(Behaviour& owner, std::function<void()> call, double seconds, std::string name);
    void CancelInvoke(const Behaviour& owner, std::string_view name = {});
    bool IsInvoking(const Behaviour& owner, std::string_view name = {}) const;
    // Routines and delayed calls of a destroyed owner.
    void ForgetOwner(const Behaviour& owner);

    // Resumes what is due; `endOfFrame` selects the end-of-frame waits.
    void ResumeDue(bool endOfFrame);
    void RunDueCalls();

  private:
    using StatePtr = std::shared_ptr<detail::RoutineState>;
    bool IsDue(const detail::RoutineState& state, bool endOfFrame) const;
    void Resume(const StatePtr& state);
    void Finish(const StatePtr& state);
    void Kill(const StatePtr& state);
    void Compact();
    bool OwnerLive(const detail::RoutineState& state) const;

    std::vector<StatePtr> routines_;

    struct DelayedCall {
        Ref<Behaviour> owner;
        std::function<void()> call;
        double due = 0;
        int64_t sinceFrame = 0;
        std::string name;
        bool cancelled = false;
    };
    std::vector<DelayedCall> calls_;
    bool runningCalls_ = false;
};

}  // namespace rs
