/*
 * Passes the changes of a bool reference on to scene events between OnEnable and OnDisable, with
 * OnValueChanged as the one handler for both real changes and the initial call.
 */
#include "game/variables/BoolChangeEvent.h"

#include <utility>

#include "engine/data/TypeBuilder.h"

void BoolChangeEvent::OnEnable() {
    auto list = _variable.EventValueChanged();
    list += Bind<&BoolChangeEvent::OnValueChanged>(this);
    _variable.SetEventValueChanged(std::move(list));
    // The false is only a filler, since OnValueChanged ignores the old value: a reference that
    // starts at false still raises _onValueChangedToFalse.
    OnValueChanged(false, _variable.Value());
}

void BoolChangeEvent::OnDisable() {
    auto list = _variable.EventValueChanged();
    list -= Bind<&BoolChangeEvent::OnValueChanged>(this);
    _variable.SetEventValueChanged(std::move(list));
}

void BoolChangeEvent::OnValueChanged(bool /*oldValue*/, bool newValue) {
    _onChange.Invoke(newValue);
    if (newValue) {
        _onValueChangedToTrue.Invoke();
    } else {
        _onValueChangedToFalse.Invoke();
    }
}

void BoolChangeEvent::Describe(TypeBuilder<BoolChangeEvent>& type) {
    type.PACTUM_FIELD(_variable)
        .PACTUM_FIELD(_onChange)
        .PACTUM_FIELD(_onValueChangedToTrue)
        .PACTUM_FIELD(_onValueChangedToFalse);
}
