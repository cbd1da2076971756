#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/routines/RoutineAwait.h"

namespace {

// Entries of routines that ended while waiting stay in a timer heap until they come due or the
// heap is compacted; compaction runs once they are more than half of a heap this large.
constexpr std::size_t kCompactMinimum = 64;

bool Later(const auto& a, const auto& b) {
    return a.wakeAt != b.wakeAt ? a.wakeAt > b.wakeAt : a.ticket > b.ticket;
}

}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : _engine(engine) {}

RoutineScheduler::~RoutineScheduler() {
    // Owners are gone by now (scenes unload before modules), so their routines ended with them;
    // anything left is destroyed without touching owners.
    for (Record& record : _records) {
        if (record.root) {
            auto root = record.root;
            record.root = {};
            root.destroy();
        }
    }
}

std::uint32_t RoutineScheduler::FrameSteps() const {
    return StepBit(FrameStep::Routines) | StepBit(FrameStep::EndOfFrame);
}

void RoutineScheduler::RunFrameStep(FrameStep step) {
    if (step == FrameStep::Routines) {
        RunNextFrame();
        RunTimers(_gameTimers, _engine.time().time);
        RunTimers(_realTimers, _engine.time().unscaledTime);
        RunPolled();
    } else if (step == FrameStep::EndOfFrame) {
        RunEndOfFrame();
    }
}

// Starting and ending

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine._frame) {
        return {};
    }
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("Routines: cannot start a routine on " + owner.Name() + " because its game object " +
                       owner.gameObject().Name() + " is inactive",
                   &owner);
        return {};
    }
    std::uint32_t index = _firstFree;
    if (index == kNone) {
        index = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
    } else {
        _firstFree = _records[index].ownerNext;
    }
    Record& record = _records[index];
    PACTUM_ASSERT(!record.root, "a routine slot on the free list still holds a routine");
    record.root = routine.Release();
    record.current = record.root;
    record.owner = owner.Id();
    record.flags = 0;
    record.root.promise()._scheduler = this;
    record.root.promise()._record = index;
    LinkOwner(index);
    ++owner._attachedRoutines;
    ++_alive;
    const RoutineHandle handle(this, index, record.generation);
    Resume(index);
    return handle;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    Record& record = _records[index];
    PACTUM_ASSERT(record.root && (record.flags & kRunning) == 0,
                  "a routine is resumed while it runs or after it ended");
    record.ticket = 0;
    record.wait = WaitKind::None;
    record.flags |= kRunning;
    std::coroutine_handle<> current = record.current;
    current.resume();
    // The step may have started routines and grown the records: look the record up again.
    Record& after = _records[index];
    after.flags &= static_cast<std::uint8_t>(~kRunning);
    if ((after.flags & (kFinished | kFailed | kStopRequested)) != 0) {
        End(index);
    }
}

void RoutineScheduler::RequestStop(std::uint32_t index) {
    Record& record = _records[index];
    if ((record.flags & kRunning) != 0) {
        record.flags |= kStopRequested;  // it is on the stack: end it when its step returns
        return;
    }
    End(index);
}

void RoutineScheduler::End(std::uint32_t index) {
    Record& record = _records[index];
    PACTUM_ASSERT(record.root && _alive > 0, "a routine is ended twice");
    auto root = record.root;
    if (record.wait == WaitKind::GameSeconds) {
        ++_gameTimers.stale;
    } else if (record.wait == WaitKind::RealSeconds) {
        ++_realTimers.stale;
    }
    UnlinkOwner(index);
    if (Component* owner = FindOwner(record)) {
        --owner->_attachedRoutines;
    }
    record.root = {};
    record.current = {};
    record.ticket = 0;
    record.wait = WaitKind::None;
    record.flags = 0;
    record.owner = ObjectId{};
    // A slot whose generation would wrap is retired, so an old handle can never read it as live.
    if (record.generation != 0xFFFFFFFFu) {
        ++record.generation;
        record.ownerNext = _firstFree;
        _firstFree = index;
    }
    --_alive;
    if (_gameTimers.stale > kCompactMinimum && _gameTimers.stale * 2 > _gameTimers.timers.size()) {
        CompactTimers(_gameTimers);
    }
    if (_realTimers.stale > kCompactMinimum && _realTimers.stale * 2 > _realTimers.timers.size()) {
        CompactTimers(_realTimers);
    }
    // Last, because the destructors of the routine's locals are game code: the handle already
    // reads done and the slot may be reused by a routine they start.
    root.destroy();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!IsDone(handle)) {
        RequestStop(handle._record);
    }
}

bool RoutineScheduler::IsDone(const RoutineHandle& handle) const {
    if (handle._scheduler != this || handle._record >= _records.size()) {
        return true;
    }
    const Record& record = _records[handle._record];
    return !record.root || record.generation != handle._generation;
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner._attachedRoutines > 0) {
        StopOwner(owner.Id());
    }
}

void RoutineScheduler::StopRoutinesOf(Component& component) {
    StopOwner(component.Id());
}

void RoutineScheduler::StopOwner(ObjectId owner) {
    if (owner.slot >= _ownerHeads.size()) {
        return;
    }
    // Stopping runs locals' destructors, which may stop or start other routines: take the list
    // first (newest first), and check each one is still this owner's when its turn comes. They
    // end in the order they were started.
    const std::size_t first = _stopping.size();
    for (std::uint32_t i = _ownerHeads[owner.slot]; i != kNone; i = _records[i].ownerNext) {
        _stopping.push_back(i);
        _stopping.push_back(_records[i].generation);
    }
    for (std::size_t k = _stopping.size(); k > first; k -= 2) {
        const std::uint32_t index = _stopping[k - 2];
        const Record& record = _records[index];
        if (record.root && record.generation == _stopping[k - 1] && record.owner == owner) {
            RequestStop(index);
        }
    }
    _stopping.resize(first);
}

void RoutineScheduler::LinkOwner(std::uint32_t index) {
    Record& record = _records[index];
    const std::uint32_t slot = record.owner.slot;
    if (slot >= _ownerHeads.size()) {
        _ownerHeads.resize(static_cast<std::size_t>(slot) + 1, kNone);
    }
    record.ownerPrev = kNone;
    record.ownerNext = _ownerHeads[slot];
    if (record.ownerNext != kNone) {
        _records[record.ownerNext].ownerPrev = index;
    }
    _ownerHeads[slot] = index;
}

void RoutineScheduler::UnlinkOwner(std::uint32_t index) {
    Record& record = _records[index];
    PACTUM_ASSERT(record.ownerPrev != kNone || _ownerHeads[record.owner.slot] == index,
                  "a routine is missing from its owner's list");
    if (record.ownerPrev != kNone) {
        _records[record.ownerPrev].ownerNext = record.ownerNext;
    } else {
        _ownerHeads[record.owner.slot] = record.ownerNext;
    }
    if (record.ownerNext != kNone) {
        _records[record.ownerNext].ownerPrev = record.ownerPrev;
    }
    record.ownerPrev = kNone;
    record.ownerNext = kNone;
}

Component* RoutineScheduler::FindOwner(const Record& record) const {
    return static_cast<Component*>(_engine.Objects().Find(record.owner));
}

void RoutineScheduler::Fail(std::uint32_t index) noexcept {
    // Called while the routine's exception is being handled: rethrow it into Guarded, which logs
    // it with the owner the way every other callback's exception is logged.
    Guarded(FindOwner(_records[index]), [] { throw; });
    _records[index].flags |= kFailed;
}

// Waits

std::uint64_t RoutineScheduler::BeginWait(std::uint32_t index, WaitKind kind) {
    Record& record = _records[index];
    record.ticket = NextTicket();
    record.wait = kind;
    record.waitFrame = _engine.time().frameCount;
    return record.ticket;
}

void RoutineScheduler::WaitNextFrame(std::uint32_t index) {
    _nextFrame.push_back({index, static_cast<std::uint32_t>(BeginWait(index, WaitKind::NextFrame))});
}

void RoutineScheduler::WaitSeconds(std::uint32_t index, double seconds, bool realtime) {
    if (!(seconds > ClockRule::kTolerance)) {  // also NaN
        WaitNextFrame(index);
        return;
    }
    const TimeState& time = _engine.time();
    TimerHeap& heap = realtime ? _realTimers : _gameTimers;
    const double now = realtime ? time.unscaledTime : time.time;
    const std::uint64_t ticket = BeginWait(index, realtime ? WaitKind::RealSeconds : WaitKind::GameSeconds);
    heap.timers.push_back({ClockRule::TimedEnd(now, seconds), ticket, index});
    std::push_heap(heap.timers.begin(), heap.timers.end(),
                   [](const Timer& a, const Timer& b) { return Later(a, b); });
}

void RoutineScheduler::WaitEndOfFrame(std::uint32_t index) {
    _endOfFrame.push_back({index, static_cast<std::uint32_t>(BeginWait(index, WaitKind::EndOfFrame))});
}

void RoutineScheduler::WaitPolled(std::uint32_t index, bool (*isReady)(void*), void* context) {
    _polled.push_back({index, BeginWait(index, WaitKind::Polled), isReady, context});
}

RoutineWakeup RoutineScheduler::WaitWakeup(std::uint32_t index) {
    return RoutineWakeup(this, index, BeginWait(index, WaitKind::Wakeup));
}

void RoutineScheduler::Wake(std::uint32_t index, std::uint64_t ticket) {
    if (!IsWaitingOn(index, ticket) || _records[index].wait != WaitKind::Wakeup) {
        return;
    }
    // Queued with the next-frame waits, keeping the frame its wait began in; the new ticket makes
    // a second Wake of the same wake-up do nothing.
    Record& record = _records[index];
    record.ticket = NextTicket();
    record.wait = WaitKind::NextFrame;
    _nextFrame.push_back({index, static_cast<std::uint32_t>(record.ticket)});
}

// The frame's steps

void RoutineScheduler::RunNextFrame() {
    const std::int64_t frame = _engine.time().frameCount;
    _draining.swap(_nextFrame);
    for (const Entry& entry : _draining) {
        if (!IsWaitingOn(entry)) {
            continue;
        }
        if (_records[entry.record].waitFrame == frame) {
            _nextFrame.push_back(entry);  // began earlier in this frame (in Update): next frame
            continue;
        }
        Resume(entry.record);
    }
    _draining.clear();
}

void RoutineScheduler::RunTimers(TimerHeap& heap, double now) {
    // Waits begun while this runs wake later than `now` (their length is over the tolerance), so
    // the loop ends and never resumes a routine twice.
    auto& timers = heap.timers;
    while (!timers.empty() && timers.front().wakeAt <= now) {
        const Timer timer = timers.front();
        std::pop_heap(timers.begin(), timers.end(),
                      [](const Timer& a, const Timer& b) { return Later(a, b); });
        timers.pop_back();
        if (IsWaitingOn(timer.record, timer.ticket)) {
            Resume(timer.record);
        } else if (heap.stale > 0) {
            --heap.stale;
        }
    }
}

void RoutineScheduler::CompactTimers(TimerHeap& heap) {
    auto& timers = heap.timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& timer) { return !IsWaitingOn(timer.record, timer.ticket); }),
                 timers.end());
    std::make_heap(timers.begin(), timers.end(), [](const Timer& a, const Timer& b) { return Later(a, b); });
    heap.stale = 0;
}

void RoutineScheduler::RunPolled() {
    const std::int64_t frame = _engine.time().frameCount;
    _polledDraining.swap(_polled);
    for (const PolledEntry& entry : _polledDraining) {
        if (!IsWaitingOn(entry.record, entry.ticket)) {
            continue;
        }
        if (_records[entry.record].waitFrame == frame) {
            _polled.push_back(entry);
            continue;
        }
        // The check is game code and lives in the routine's frame: it counts as running, so that
        // stopping the routine from inside it (deactivating the owner) waits until it returns.
        _records[entry.record].flags |= kRunning;
        bool ready = false;
        try {
            ready = entry.isReady(entry.context);
        } catch (...) {
            Fail(entry.record);
        }
        Record& record = _records[entry.record];
        record.flags &= static_cast<std::uint8_t>(~kRunning);
        if ((record.flags & (kFailed | kStopRequested)) != 0) {
            End(entry.record);
        } else if (ready) {
            Resume(entry.record);
        } else {
            _polled.push_back(entry);
        }
    }
    _polledDraining.clear();
}

void RoutineScheduler::RunEndOfFrame() {
    _draining.swap(_endOfFrame);
    for (const Entry& entry : _draining) {
        if (IsWaitingOn(entry)) {
            Resume(entry.record);
        }
    }
    _draining.clear();
}
