#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>

#include "engine/routines/RoutineFramePool.h"
#include "engine/routines/RoutineHandle.h"

class Component;
class Routine;
class RoutineScheduler;

// The promise of a Routine: which scheduler runs it, which started routine it belongs to, and, for
// a nested routine, the routine that awaits it. Awaiters read it in await_suspend to register the
// wait (see RoutineAwait.h); game code never touches it.
class RoutinePromise {
public:
    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        RoutineFramePool::Deallocate(frame, size);
    }

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    auto final_suspend() const noexcept {
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
                return self.promise().Finish();
            }
            void await_resume() const noexcept {}
        };
        return FinalAwaiter{};
    }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    RoutineScheduler* scheduler() const { return _scheduler; }
    std::uint32_t record() const { return _record; }

private:
    friend class Routine;
    friend class RoutineScheduler;

    // At the end of the routine's body: hands control back to the awaiting routine, or tells the
    // scheduler that the started routine is over.
    std::coroutine_handle<> Finish() noexcept;

    RoutineScheduler* _scheduler = nullptr;
    std::uint32_t _record = 0;
    std::coroutine_handle<> _continuation;  // the routine awaiting this nested one, if any
};

// A deferred routine: a C++20 coroutine that a component starts and that waits between frames.
//
//   Routine Blink(int times) {
//       for (int i = 0; i < times; ++i) {
//           _sprite->SetVisible(!_sprite->visible());
//           co_await WaitForSeconds(0.25f);
//       }
//   }
//   StartRoutine(*this, Blink(3));
//
// Calling a routine function only makes the routine: nothing runs until StartRoutine, which runs
// the first step inside the call, up to the first wait. `co_await Other()` runs another routine to
// its end as part of this one (same owner, same handle; it ends with this one).
//
// The routine belongs to the component it was started on and ends with it: when its object leaves
// the active hierarchy or is destroyed, the routine is abandoned where it stands (its frame is
// destroyed, so the destructors of its locals run). Disabling the component alone does not stop
// it. Because the routine ends with its owner, `this` of the owner is safe across waits; anything
// else must be kept as a Handle, never as a raw pointer, across a co_await.
//
// A Routine is move-only; one that is never started is destroyed with its frame.
class Routine {
public:
    using promise_type = RoutinePromise;

    Routine(Routine&& other) noexcept : _frame(other._frame) { other._frame = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it to its end as part of the awaiting one.
    auto operator co_await() && noexcept {
        struct NestedAwaiter {
            std::coroutine_handle<RoutinePromise> inner;
            bool await_ready() const noexcept { return !inner || inner.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> outer) noexcept {
                return Routine::Enter(inner, outer);
            }
            void await_resume() const noexcept {}
        };
        return NestedAwaiter{_frame};
    }

private:
    friend class RoutinePromise;
    friend class RoutineScheduler;

    explicit Routine(std::coroutine_handle<RoutinePromise> frame) : _frame(frame) {}
    static std::coroutine_handle<> Enter(std::coroutine_handle<RoutinePromise> inner,
                                         std::coroutine_handle<RoutinePromise> outer) noexcept;
    std::coroutine_handle<RoutinePromise> Release() {
        auto frame = _frame;
        _frame = {};
        return frame;
    }

    std::coroutine_handle<RoutinePromise> _frame;
};

inline Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// Starts `routine` on `owner` and runs its first step now, up to its first wait. Returns a handle
// that reads done once the routine has ended (also when it ends inside this call). When the
// owner's object is not active in the hierarchy, logs an error, runs nothing and returns an empty
// handle (which reads done).
RoutineHandle StartRoutine(Component& owner, Routine routine);
// Abandons the routine where it stands (its frame is destroyed, so its locals' destructors run).
// Called from inside the routine itself, it ends at its next wait. Does nothing when it has ended.
void StopRoutine(const RoutineHandle& handle);
// Stops every routine started on `owner`, as StopRoutine does.
void StopAllRoutines(Component& owner);
