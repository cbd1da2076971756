#pragma once

#include "engine/routines/RoutineAwait.h"
#include "engine/tween/Tween.h"

// Waiting for a tween from a routine: `co_await tween;` (or `co_await WaitForTween(tween);`)
// resumes once the tween is no longer active, whether it completed, was killed or lost its target.
// Like every polled wait it is checked once per frame in the Routines step, from the next frame.
class WaitForTween : public PolledWait<WaitForTween> {
public:
    explicit WaitForTween(Tween tween) : _tween(tween) {}
    bool IsReady() const { return !_tween.IsActive(); }

private:
    Tween _tween;
};

inline WaitForTween operator co_await(Tween tween) {
    return WaitForTween(tween);
}
