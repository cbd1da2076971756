/*
 * Runs a countdown whose remaining time lives in a shared float variable, so other objects can
 * read it. Start restores the variable's default and begins counting; Update then subtracts the
 * frame time until the value would pass zero.
 */
#include "game/ui/CountdownTimer.h"

#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/EventObject.h"
#include "game/variables/FloatVariable.h"

namespace Project {

void CountdownTimer::Describe(TypeBuilder<CountdownTimer>& type) {
    type.PACTUM_FIELD(_timeLeft)
        .PACTUM_FIELD(_isCounting)
        .PACTUM_FIELD(_onTimeElapsed)
        .PACTUM_METHOD(StartCounting)
        .PACTUM_METHOD(Pause)
        .PACTUM_METHOD(Resume);
}

void CountdownTimer::Start() {
    if (_timeLeft != nullptr) {
        _timeLeft->ResetToDefaultValue();
        _timeLeft->SetValue(_timeLeft->Value());
    }
    // Replaces the serialized flag: the timer runs from its start step until it is paused or
    // elapses.
    _isCounting = true;
}

void CountdownTimer::Update() {
    if (!_isCounting || _timeLeft == nullptr) {
        return;
    }
    float left = _timeLeft->Value() - Time::deltaTime();
    // Landing exactly on 0 does not count as elapsed; the event then waits for the next frame with
    // a positive delta.
    if (left < 0.0f) {
        _isCounting = false;
        if (_onTimeElapsed != nullptr) {
            _onTimeElapsed->Invoke();
        }
        left = 0.0f;
    }
    _timeLeft->SetValue(left);
}

void CountdownTimer::StartCounting(float time) {
    if (_timeLeft != nullptr) {
        _timeLeft->SetValue(time);
    }
    _isCounting = true;
}

}  // namespace Project
