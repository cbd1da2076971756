/*
 * Passes control between routines and the scheduler. StartRoutine hands the coroutine frame to the
 * current engine's scheduler. Awaiting another routine goes through Enter, which makes the inner
 * frame current on the same record; Finish later resumes the awaiting frame or marks the record
 * finished.
 */
#include "engine/routines/Routine.h"

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/routines/RoutineScheduler.h"

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // This object owns its frame alone, so the old frame must go before the handle is
        // overwritten.
        if (_frame) {
            _frame.destroy();
        }
        _frame = other.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (_frame) {
        _frame.destroy();
    }
}

std::coroutine_handle<> Routine::Enter(std::coroutine_handle<RoutinePromise> inner,
                                       std::coroutine_handle<RoutinePromise> outer) noexcept {
    RoutinePromise& nested = inner.promise();
    const RoutinePromise& awaiting = outer.promise();
    nested._scheduler = awaiting._scheduler;
    // Sharing the record lets one handle and one stop cover the whole nested chain.
    nested._record = awaiting._record;
    nested._continuation = outer;
    // The scheduler resumes the record's current frame, so the inner routine's waits must wake it,
    // not the outer one.
    nested._scheduler->SetCurrent(nested._record, inner);
    return inner;  // its first step runs now, as part of the awaiting routine's step
}

std::coroutine_handle<> RoutinePromise::Finish() noexcept {
    if (!_continuation) {
        _scheduler->MarkFinished(_record);
        // Returns control to whoever resumed the routine; in the scheduler's Resume, the finished
        // flag then ends the record.
        return std::noop_coroutine();
    }
    // An exception reaches unhandled_exception before the final suspend, so a failure is already
    // recorded here.
    if (_scheduler->HasFailed(_record)) {
        return std::noop_coroutine();  // the whole routine ends; the awaiting one does not go on
    }
    _scheduler->SetCurrent(_record, _continuation);
    return _continuation;
}

void RoutinePromise::unhandled_exception() noexcept {
    _scheduler->Fail(_record);
}

bool RoutineHandle::IsDone() const {
    return _scheduler == nullptr || _scheduler->IsDone(*this);
}

namespace {

RoutineScheduler* CurrentScheduler() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->Module<RoutineScheduler>() : nullptr;
}

}  // namespace

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    RoutineScheduler* scheduler = CurrentScheduler();
    if (scheduler == nullptr) {
        Log::Error("Routines: cannot start a routine on " + owner.Name() + " without an engine", &owner);
        return {};
    }
    return scheduler->Start(owner, std::move(routine));
}

void StopRoutine(const RoutineHandle& handle) {
    if (handle._scheduler != nullptr) {
        handle._scheduler->Stop(handle);
    }
}

void StopAllRoutines(Component& owner) {
    if (RoutineScheduler* scheduler = CurrentScheduler()) {
        scheduler->StopAll(owner);
    }
}
