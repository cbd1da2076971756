#pragma once

#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"
#include "game/variables/ReferenceBehaviour.h"

class Text;

// A number display bound to an int reference (the coin balance) that rolls the shown number
// towards each new value. The roll lasts `_animationTimeByDifference` at the size of the change
// (new - old, not the distance the shown number still has to travel) and starts from the number
// shown at that moment, so a change during a roll carries on from where it stands. A value below
// `_minValue` is corrected by writing the minimum back, and the display rolls to that instead.
class CounterReferenceBehaviour : public ReferenceBehaviour<int, IntVariable, IntReference> {
public:
    static void Describe(TypeBuilder<CounterReferenceBehaviour>& type);

    // Serialized fields, after the inherited reference.
    Handle<Text> _text;
    std::string _format = "N0";
    AnimationCurve _animationTimeByDifference;
    int _minValue = 0;

    // Run-time state.
    int _currentValue = 0;  // the number shown
    Tween _animationTween;

    int CurrentValue() const { return _currentValue; }

protected:
    void OnValueChanged(int oldValue, int newValue) override;

private:
    void Show();
};
