#include "game/variables/BoolChangeListener.h"

void BoolChangeListener::OnValueChanged(bool oldValue, bool newValue) {
    ReferenceChangeListener::OnValueChanged(oldValue, newValue);
    _onChangeInverted.Invoke(!newValue);
    if (newValue) {
        _onChangeToTrue.Invoke();
    } else {
        _onChangeToFalse.Invoke();
    }
}
