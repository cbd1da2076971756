#pragma once

// engine/routines: deferred routines on C++20 coroutines.
//
// A `Routine` is a coroutine that a component starts with StartRoutine; it runs its first step at
// once and then waits (NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame,
// WaitUntil, WaitWhile, another Routine, or an awaiter another module builds on RoutineAwait.h).
// The RoutineScheduler (one per engine, an EngineModule) resumes waiting routines in the Routines
// and EndOfFrame steps of the frame, and ends a component's routines when its object leaves the
// active hierarchy or is destroyed. Coroutine frames come from RoutineFramePool, so starting a
// routine does not touch the heap once the pool is warm.
//
// Depends on engine/core only.

class Routine;
class RoutineHandle;
class RoutinePromise;
class RoutineScheduler;
class RoutineWakeup;
