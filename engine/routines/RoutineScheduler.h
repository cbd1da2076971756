#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"
#include "engine/core/ObjectId.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

class Engine;
class RoutineWakeup;

// Runs the routines of one engine (engine.Module<RoutineScheduler>(); StartRoutine and friends
// reach the current engine's). It owns every started routine's coroutine frame and resumes them
// in two steps of the frame:
//
//   FrameStep::Routines    (after Update, before tweens and LateUpdate), in this order:
//                          next-frame waits and woken waits, game-time seconds, real-time seconds,
//                          then polled waits (WaitUntil, WaitWhile and other modules' polled waits)
//   FrameStep::EndOfFrame  (after rendering) WaitForEndOfFrame
//
// A wait never ends in the frame it began, except WaitForEndOfFrame begun before the EndOfFrame
// step: a routine that yields NextFrame while it is resumed in the Routines step resumes in the
// next frame's Routines step, never twice in one frame. Seconds waits keep their wake times in a
// binary heap, so waiting routines cost nothing per frame until they are due.
//
// A wait for `s` seconds ends on the first frame whose time reaches ClockRule::TimedEnd(time of the
// frame in which the wait began, s): the one rule that tweens, camera blends and animator states
// follow too. Waits of ClockRule::kTolerance or less end on the next frame.
//
// A routine whose owner is destroyed keeps running until the real destruction at the end of the
// frame (its handles read live until then). The frame of a routine that ends is destroyed at once,
// unless the routine is the one running (it stopped itself or deactivated its own object): then it
// ends at its next wait. No allocation per frame once the wait lists have grown to their peak.
class RoutineScheduler final : public EngineModule {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    std::uint32_t FrameSteps() const override;
    void RunFrameStep(FrameStep step) override;
    void StopRoutinesOf(Component& component) override;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(Component& owner);
    bool IsDone(const RoutineHandle& handle) const;

    // Routines started and not yet ended.
    std::size_t RunningCount() const { return _alive; }
    // Routines started on `owner` and not yet ended.
    static std::uint32_t AttachedTo(const Component& owner) { return owner._attachedRoutines; }

    // Registering the current wait of routine `record`; called by awaiters in await_suspend.
    void WaitNextFrame(std::uint32_t record);
    void WaitSeconds(std::uint32_t record, double seconds, bool realtime);
    void WaitEndOfFrame(std::uint32_t record);
    void WaitPolled(std::uint32_t record, bool (*isReady)(void*), void* context);
    RoutineWakeup WaitWakeup(std::uint32_t record);

private:
    friend class Routine;
    friend class RoutinePromise;
    friend class RoutineWakeup;

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    enum class WaitKind : std::uint8_t {
        None,
        NextFrame,
        GameSeconds,
        RealSeconds,
        EndOfFrame,
        Polled,
        Wakeup
    };
    enum Flags : std::uint8_t { kRunning = 1, kStopRequested = 2, kFinished = 4, kFailed = 8 };

    struct Record {
        std::coroutine_handle<RoutinePromise> root;  // owned; null when the slot is free
        std::coroutine_handle<> current;             // the innermost nested routine, resumed next
        std::uint64_t ticket = 0;                    // of the wait it is in; 0 when not waiting
        std::int64_t waitFrame = 0;                  // frame in which that wait began
        ObjectId owner;
        std::uint32_t generation = 1;
        std::uint32_t ownerPrev = kNone;
        std::uint32_t ownerNext = kNone;  // next routine of the same owner, or next free slot
        WaitKind wait = WaitKind::None;
        std::uint8_t flags = 0;
    };
    // A wait in a list that is drained every frame: the low half of the ticket tells it apart,
    // since no entry outlives a frame.
    struct Entry {
        std::uint32_t record;
        std::uint32_t ticket;
    };
    struct PolledEntry {
        std::uint32_t record;
        std::uint64_t ticket;
        bool (*isReady)(void*);
        void* context;
    };
    struct Timer {
        double wakeAt;
        std::uint64_t ticket;  // also orders equal wake times first-come first-served
        std::uint32_t record;
    };
    struct TimerHeap {
        std::vector<Timer> timers;
        std::size_t stale = 0;  // entries of routines that ended while waiting
    };

    bool IsWaitingOn(std::uint32_t record, std::uint64_t ticket) const {
        return record < _records.size() && ticket != 0 && _records[record].ticket == ticket;
    }
    bool IsWaitingOn(const Entry& entry) const {
        return entry.ticket != 0 && static_cast<std::uint32_t>(_records[entry.record].ticket) == entry.ticket;
    }
    // Never 0 (not waiting), in either half, so an Entry's low half is never 0 either.
    std::uint64_t NextTicket() {
        ++_nextTicket;
        if (static_cast<std::uint32_t>(_nextTicket) == 0) {
            ++_nextTicket;
        }
        return _nextTicket;
    }
    std::uint64_t BeginWait(std::uint32_t record, WaitKind kind);
    void Wake(std::uint32_t record, std::uint64_t ticket);
    void SetCurrent(std::uint32_t record, std::coroutine_handle<> current) {
        _records[record].current = current;
    }
    bool HasFailed(std::uint32_t record) const { return (_records[record].flags & kFailed) != 0; }
    void MarkFinished(std::uint32_t record) { _records[record].flags |= kFinished; }
    void Fail(std::uint32_t record) noexcept;

    void Resume(std::uint32_t record);
    void RequestStop(std::uint32_t record);
    void End(std::uint32_t record);
    void StopOwner(ObjectId owner);
    void LinkOwner(std::uint32_t record);
    void UnlinkOwner(std::uint32_t record);
    Component* FindOwner(const Record& record) const;

    void RunNextFrame();
    void RunTimers(TimerHeap& heap, double now);
    void RunPolled();
    void RunEndOfFrame();
    void CompactTimers(TimerHeap& heap);

    Engine& _engine;
    std::vector<Record> _records;
    std::uint32_t _firstFree = kNone;
    std::size_t _alive = 0;
    std::uint64_t _nextTicket = 0;
    std::vector<std::uint32_t> _ownerHeads;  // first routine of each owner, by the owner's object slot

    std::vector<Entry> _nextFrame;
    std::vector<Entry> _endOfFrame;
    std::vector<Entry> _draining;  // the list being resumed; new waits go to the lists above
    std::vector<PolledEntry> _polled;
    std::vector<PolledEntry> _polledDraining;
    TimerHeap _gameTimers;
    TimerHeap _realTimers;
    std::vector<std::uint32_t> _stopping;  // owner's routines being stopped (a stack for nesting)
};
