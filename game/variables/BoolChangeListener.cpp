/*
 * Extends the inherited change handler with an inverted event and one event per direction.
 */
#include "game/variables/BoolChangeListener.h"

#include "engine/data/TypeBuilder.h"

void BoolChangeListener::OnValueChanged(bool oldValue, bool newValue) {
    // The base call comes first so that the inherited event precedes these; a change to true then
    // gives _onChangeInverted(false) and _onChangeToTrue.
    ReferenceChangeListener::OnValueChanged(oldValue, newValue);
    _onChangeInverted.Invoke(!newValue);
    if (newValue) {
        _onChangeToTrue.Invoke();
    } else {
        _onChangeToFalse.Invoke();
    }
}

void BoolChangeListener::Describe(TypeBuilder<BoolChangeListener>& type) {
    type.Base<ReferenceChangeListener<bool, BoolVariable, BoolReference>>()
        .PACTUM_FIELD(_onChangeInverted)
        .PACTUM_FIELD(_onChangeToTrue)
        .PACTUM_FIELD(_onChangeToFalse);
}
