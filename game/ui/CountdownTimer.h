#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class EventObject;
class FloatVariable;

namespace Project {

// Counts `_timeLeft` down by the frame time while counting. When it would go below 0 the timer
// stops, raises `_onTimeElapsed` once and leaves the time at 0. Resume after that raises it again on
// the next frame (the time is 0 and goes below it at once).
class CountdownTimer : public Component {
public:
    static void Describe(TypeBuilder<CountdownTimer>& type);

    // Serialized fields.
    FloatVariable* _timeLeft = nullptr;
    bool _isCounting = false;
    EventObject* _onTimeElapsed = nullptr;

    void StartCounting(float time);
    void Pause() { _isCounting = false; }
    void Resume() { _isCounting = true; }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Project
