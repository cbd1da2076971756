/*
 * Turns value changes into a rolling number. OnValueChanged either writes the minimum back or
 * replaces the running tween; each tween step stores the shown number and has Show format it into
 * the text.
 */
#include "game/rewards/CounterReferenceBehaviour.h"

#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

void CounterReferenceBehaviour::Describe(TypeBuilder<CounterReferenceBehaviour>& type) {
    type.Base<ReferenceBehaviour<int, IntVariable, IntReference>>()
        .PACTUM_FIELD(_text)
        .PACTUM_FIELD(_format)
        .PACTUM_FIELD(_animationTimeByDifference)
        .PACTUM_FIELD(_minValue);
}

void CounterReferenceBehaviour::OnValueChanged(int oldValue, int newValue) {
    if (newValue < _minValue) {
        // The write notifies again; that second call starts the roll to the minimum.
        SetValue(_minValue);
        return;
    }
    // The old roll must end first, or two tweens would write the shown number in turn.
    _animationTween.Kill();
    // Widened before subtracting: a change from -2,000,000,000 to 2,000,000,000 is 4,000,000,000,
    // which does not fit an int.
    const float difference = static_cast<float>(std::abs(static_cast<long long>(newValue) - oldValue));
    const float seconds = _animationTimeByDifference.Evaluate(difference);
    Handle<CounterReferenceBehaviour> self(*this);
    _animationTween = Tweens::To<int>([self] { return self ? self->_currentValue : 0; },
                                      [self](int shown) {
                                          if (CounterReferenceBehaviour* counter = self.Get()) {
                                              counter->_currentValue = shown;
                                              counter->Show();
                                          }
                                      },
                                      newValue, seconds)
                          .SetTarget(*this);
}

void CounterReferenceBehaviour::Show() {
    if (Text* text = _text.Get()) {
        // The default format "N0" makes the pattern "{0:N0}".
        text->SetText(Format("{0:" + _format + "}", _currentValue));
    }
}
