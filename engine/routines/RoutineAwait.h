#pragma once

#include <coroutine>
#include <cstdint>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"

// Building blocks for awaitables of other modules (a tween's completion, a scene load...). An
// awaiter is usable only inside a Routine: its await_suspend takes the routine's promise.
//
// A polled wait is checked once per frame, in the Routines step, from the frame after it began:
//
//   class WaitForTween : public PolledWait<WaitForTween> {
//   public:
//       explicit WaitForTween(TweenHandle tween) : _tween(tween) {}
//       bool IsReady() const { return !_tween.IsActive(); }
//   private:
//       TweenHandle _tween;
//   };
//   co_await WaitForTween(tween);
//
// IsReady may throw: that ends the routine like an exception in its step. The awaiter lives in the
// routine's frame while it waits, so it may keep its state in itself.
template <class Derived>
class PolledWait {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> awaiting) {
        awaiting.promise().scheduler()->WaitPolled(awaiting.promise().record(), &PolledWait::Check,
                                                   static_cast<Derived*>(this));
    }
    void await_resume() const noexcept {}

private:
    static bool Check(void* self) { return static_cast<bool>(static_cast<Derived*>(self)->IsReady()); }
};

// A wake-up for a routine that waits until some code says so: an awaiter calls SuspendUntilWoken
// in await_suspend and hands the wake-up to the code that will call Wake().
//
//   void await_suspend(std::coroutine_handle<RoutinePromise> awaiting) {
//       _loader->SetOnDone(SuspendUntilWoken(awaiting));
//   }
//
// Wake() resumes the routine at the next Routines step (never in the frame its wait began). It
// does nothing when the routine has ended or was already woken, so a stale wake-up is harmless.
// A wake-up must not be used after its engine is gone.
class RoutineWakeup {
public:
    RoutineWakeup() = default;

    void Wake() const {
        if (_scheduler != nullptr) {
            _scheduler->Wake(_record, _ticket);
        }
    }
    // True while the routine still waits on this wake-up.
    bool IsWaiting() const { return _scheduler != nullptr && _scheduler->IsWaitingOn(_record, _ticket); }

private:
    friend class RoutineScheduler;

    RoutineWakeup(RoutineScheduler* scheduler, std::uint32_t record, std::uint64_t ticket)
        : _scheduler(scheduler), _record(record), _ticket(ticket) {}

    RoutineScheduler* _scheduler = nullptr;
    std::uint32_t _record = 0;
    std::uint64_t _ticket = 0;
};

inline RoutineWakeup SuspendUntilWoken(std::coroutine_handle<RoutinePromise> awaiting) {
    return awaiting.promise().scheduler()->WaitWakeup(awaiting.promise().record());
}
