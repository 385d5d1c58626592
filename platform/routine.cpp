/*
 * Runs coroutines in step with the engine's frames, along with a list of timed callbacks. Start
 * takes the coroutine frame out of a Routine, files it under a shared state and resumes it; each
 * co_await then writes what it waits for into that state, and a later ResumeDue pass reads it to
 * decide whether to go on. A routine that ends passes through Finish, which wakes the one awaiting
 * it; a stopped one passes through Kill. List entries are only marked or emptied until the end of
 * a pass erases them.
 */
#include "platform/routine.h"

#include <algorithm>
#include <exception>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace rs {

Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

// Throws the exception again only to learn its type for the log. The process then ends, so a
// routine must catch whatever it means to survive.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("a routine threw: ") + error.what());
    } catch (...) {
        Log::Error("a routine threw an unknown exception");
    }
    std::terminate();
}

Routine::~Routine() {
    // Still set only if the scheduler never took the frame, so a routine that is created but not
    // started is freed here.
    if (handle_)
        handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// Runs the child to its first wait inside this call. Returning false lets the parent carry on
// without suspending: the owner is gone, or the child could not start or has already ended. The
// parent link is made only after Start, so a child that ends at once does not resume a parent that
// is still running.
bool Routine::ChildAwaiter::await_suspend(Routine::Handle waiting) {
    detail::RoutineState& parent = *waiting.promise().state;
    Behaviour* owner = parent.owner.get();
    if (!owner)
        return false;
    RoutineHandle started = Engine::Current().routines().Start(std::move(child), *owner);
    if (started.done())
        return false;  // finished without waiting: carry on at once
    started.await_suspend(waiting);
    return true;
}

// An expired state counts as done, because Compact drops ended routines. A stopped one counts even
// while its last step is still running.
bool RoutineHandle::done() const {
    auto state = state_.lock();
    return !state || state->wait == detail::WaitKind::Done || state->stopped;
}

void RoutineHandle::await_suspend(Routine::Handle waiting) const {
    detail::RoutineState& self = *waiting.promise().state;
    self.wait = detail::WaitKind::Child;
    // The child is held strongly and points back weakly, so the two states form no cycle.
    self.child = state_.lock();
    if (self.child)
        self.child->parent = waiting.promise().state;
}

void WaitAwaiter::await_suspend(Routine::Handle waiting) const {
    detail::RoutineState& state = *waiting.promise().state;
    Clock& clock = Engine::Current().clock();
    state.wait = kind;
    state.sinceFrame = clock.frameCount();
    state.predicate = predicate;
    // The deadline is absolute: Wait(40) at game time 12.5 stores 52.5.
    if (kind == detail::WaitKind::GameTime)
        state.until = clock.time() + seconds;
    if (kind == detail::WaitKind::UnscaledTime)
        state.until = clock.unscaledTime() + seconds;
}

// --- scheduler ---

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_)
        Kill(state);
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour& owner) {
    Routine::Handle handle = routine.release();
    if (!handle)
        return {};
    auto state = std::make_shared<detail::RoutineState>();
    state->handle = handle;
    state->owner = &owner;
    handle.promise().state = state;
    if (!owner.gameObject().activeInHierarchy() || owner.destroyPending()) {
        Log::Warning("a routine cannot start on '" + owner.gameObject().name() +
                     "' because the object is inactive or destroyed");
        Kill(state);
        return {};
    }
    // Listed before its first step, so StopAll can already find the routine while that step runs.
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

bool RoutineScheduler::OwnerLive(const detail::RoutineState& state) const {
    Behaviour* owner = state.owner.get();
    return owner && !owner->destroyPending() && !owner->gameObject().destroyPending() &&
           owner->gameObject().activeInHierarchy();
}

void RoutineScheduler::Resume(const StatePtr& state) {
    if (state->stopped || !state->handle)
        return;
    state->wait = detail::WaitKind::Running;
    state->predicate = nullptr;
    // Keeps Kill from destroying a frame that is executing, as when a routine stops itself. It
    // must be cleared before the Kill below, which would otherwise return early and leave the
    // frame alive.
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) {
        Finish(state);
    } else if (state->stopped) {
        Kill(state);
    }
}

void RoutineScheduler::Finish(const StatePtr& state) {
    state->wait = detail::WaitKind::Done;
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    // A routine waiting for this one goes on in the same frame.
    if (auto parent = state->parent.lock()) {
        // Resumes the parent only if it still waits for this very child. If its owner is not live,
        // it keeps an empty child, and the next ResumeDue kills it or, with the owner live again,
        // resumes it.
        if (parent->wait == detail::WaitKind::Child && parent->child == state) {
            parent->child.reset();
            if (OwnerLive(*parent))
                Resume(parent);
        }
    }
}

// Does not wake a waiting parent; ResumeDue does that when it sees the stopped child.
void RoutineScheduler::Kill(const StatePtr& state) {
    state->stopped = true;
    if (state->running)
        return;  // it is destroyed when it next suspends
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    state->wait = detail::WaitKind::Done;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle.state_.lock())
        Kill(state);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& state : routines_) {
        if (state->owner.id() == owner.id())
            Kill(state);
    }
}

int RoutineScheduler::RunningCount(const Behaviour& owner) const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [&](const StatePtr& s) {
            return s->owner.id() == owner.id() && s->handle && !s->stopped;
        }));
}

void RoutineScheduler::ForgetOwner(const Behaviour& owner) {
    StopAll(owner);
    for (auto& call : calls_) {
        if (call.owner.id() == owner.id())
            call.cancelled = true;
    }
}

bool RoutineScheduler::IsDue(const detail::RoutineState& state, bool endOfFrame) const {
    const Clock& clock = Engine::Current().clock();
    using detail::WaitKind;
    if (state.wait == WaitKind::EndOfFrame)
        return endOfFrame;
    if (endOfFrame)
        return false;
    // Strictly later: a Wait(0) begun in frame 10 is first due in frame 11.
    bool laterFrame = clock.frameCount() > state.sinceFrame;
    switch (state.wait) {
        case WaitKind::GameTime:
            return laterFrame && clock.time() >= state.until;
        case WaitKind::UnscaledTime:
            return laterFrame && clock.unscaledTime() >= state.until;
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::Until:
            return laterFrame && (!state.predicate || state.predicate());
        default:
            return false;
    }
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    // Routines started during this pass were already run up to their first wait.
    // Most routines are still waiting: they are looked at through the list, and only one that is
    // resumed is held by a count of its own, as what it does may grow the list and move it.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineState& state = *routines_[i];
        if (!state.handle || state.stopped)
            continue;
        // An inactive owner ends the routine for good; activating the object afterwards does not
        // bring it back.
        if (!OwnerLive(state)) {
            Kill(routines_[i]);
            continue;
        }
        if (state.wait == detail::WaitKind::Child) {
            // A stopped child releases its parent rather than leaving it waiting for ever.
            if (!state.child || state.child->stopped) {
                state.child.reset();
                Resume(StatePtr(routines_[i]));
            }
            continue;
        }
        if (IsDue(state, endOfFrame))
            Resume(StatePtr(routines_[i]));
    }
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const StatePtr& s) { return !s->handle && !s->running; });
}

// --- delayed calls ---

void RoutineScheduler::Invoke(Behaviour& owner, std::function<void()> call, double seconds,
                              std::string name) {
    Clock& clock = Engine::Current().clock();
    calls_.push_back(
        {&owner, std::move(call), clock.time() + seconds, clock.frameCount(), std::move(name)});
}

void RoutineScheduler::CancelInvoke(const Behaviour& owner, std::string_view name) {
    // Only marks the calls, so a delayed call can cancel others without shifting the indices
    // RunDueCalls is walking.
    for (auto& call : calls_) {
        if (call.owner.id() == owner.id() && (name.empty() || call.name == name)) {
            call.cancelled = true;
        }
    }
}

bool RoutineScheduler::IsInvoking(const Behaviour& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner.id() == owner.id() &&
               (name.empty() || call.name == name);
    });
}

// Calls run in the order they were added, not by due time. Unlike a routine, a call still runs
// when its owner's object is inactive.
void RoutineScheduler::RunDueCalls() {
    const Clock& clock = Engine::Current().clock();
    size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled)
            continue;
        // A call added in frame 600 at time 10 with 2 seconds needs time 12 and at least frame
        // 601.
        if (clock.frameCount() <= calls_[i].sinceFrame || clock.time() < calls_[i].due)
            continue;
        Behaviour* owner = calls_[i].owner.get();
        // Marked before it runs, so IsInvoking no longer counts it and it can Invoke itself again
        // under the same name; the new entry lies beyond `count` and waits for a later pass.
        calls_[i].cancelled = true;
        if (!owner || owner->destroyPending())
            continue;
        // The call may add calls (and move the vector), so take it out first.
        std::function<void()> call = std::move(calls_[i].call);
        call();
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return call.cancelled; });
}

}  // namespace rs
