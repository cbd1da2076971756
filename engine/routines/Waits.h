#pragma once

#include <coroutine>
#include <utility>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineAwait.h"
#include "engine/routines/RoutineScheduler.h"

// The waits a routine can co_await. Each is a small value; `co_await NextFrame();`. When each one
// ends is stated on RoutineScheduler (the frame steps) and here.

// Resumes in the Routines step of the next frame.
class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> awaiting) const {
        awaiting.promise().scheduler()->WaitNextFrame(awaiting.promise().record());
    }
    void await_resume() const noexcept {}
};

// Resumes in the Routines step of the first frame at which `seconds` have passed since the frame
// the wait began in: game time for WaitForSeconds (scaled by timeScale, so frozen at timeScale 0),
// unscaled time for WaitForSecondsRealtime.
template <bool kRealtime>
class SecondsWait {
public:
    explicit SecondsWait(double seconds) : _seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> awaiting) const {
        awaiting.promise().scheduler()->WaitSeconds(awaiting.promise().record(), _seconds, kRealtime);
    }
    void await_resume() const noexcept {}

private:
    double _seconds;
};
using WaitForSeconds = SecondsWait<false>;
using WaitForSecondsRealtime = SecondsWait<true>;

// Resumes in the EndOfFrame step (after LateUpdate and rendering): of this frame when begun
// before that step, else of the next frame.
class WaitForEndOfFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> awaiting) const {
        awaiting.promise().scheduler()->WaitEndOfFrame(awaiting.promise().record());
    }
    void await_resume() const noexcept {}
};

// Resumes once `predicate()` is true; it is checked once per frame in the Routines step, from the
// frame after the wait began (so it always waits at least one frame).
//
// GCC 12 miscompiles a temporary awaitable that holds a non-trivially-copyable lambda directly in
// the co_await expression (`co_await WaitUntil([shared]{...})` releases the capture twice). Capture
// plain values or handles, or put the wait in a named local first: `auto wait = WaitUntil(...);
// co_await wait;`.
template <class Predicate>
class WaitUntil : public PolledWait<WaitUntil<Predicate>> {
public:
    explicit WaitUntil(Predicate predicate) : _predicate(std::move(predicate)) {}
    bool IsReady() { return static_cast<bool>(_predicate()); }

private:
    Predicate _predicate;
};

// Resumes once `predicate()` is false; checked as WaitUntil.
template <class Predicate>
class WaitWhile : public PolledWait<WaitWhile<Predicate>> {
public:
    explicit WaitWhile(Predicate predicate) : _predicate(std::move(predicate)) {}
    bool IsReady() { return !static_cast<bool>(_predicate()); }

private:
    Predicate _predicate;
};
