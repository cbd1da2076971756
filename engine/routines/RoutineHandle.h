#pragma once

#include <cstddef>
#include <cstdint>

class RoutineScheduler;

// A weak, generation-checked handle to a started routine. It reads done (and equals nullptr) once
// the routine has ended for any reason: it finished, was stopped, its owner was deactivated or
// destroyed, or it threw. An empty handle (a start that was refused) reads done too.
//
// A handle must not be used after its engine is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsDone() const;
    bool IsRunning() const { return !IsDone(); }
    explicit operator bool() const { return !IsDone(); }
    friend bool operator==(const RoutineHandle& handle, std::nullptr_t) { return handle.IsDone(); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a._scheduler == b._scheduler && a._record == b._record && a._generation == b._generation;
    }

private:
    friend class RoutineScheduler;
    friend void StopRoutine(const RoutineHandle& handle);

    RoutineHandle(RoutineScheduler* scheduler, std::uint32_t record, std::uint32_t generation)
        : _scheduler(scheduler), _record(record), _generation(generation) {}

    RoutineScheduler* _scheduler = nullptr;
    std::uint32_t _record = 0;
    std::uint32_t _generation = 0;
};
