#include "game/variables/CompareVariableObject.h"

void CompareVariableObject::OnValueChanged(const Handle<EmptyScriptableObject>& /*oldValue*/,
                                           const Handle<EmptyScriptableObject>& newValue) {
    const bool same = ValuesEqual(newValue, _compareTo);
    _onEquals.Invoke(same);
    _onNotEquals.Invoke(!same);
}
