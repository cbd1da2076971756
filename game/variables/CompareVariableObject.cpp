/*
 * Compares each new value of the inherited reference with _compareTo and reports the outcome
 * through two events.
 */
#include "game/variables/CompareVariableObject.h"

#include "engine/data/TypeBuilder.h"

void CompareVariableObject::OnValueChanged(const Handle<EmptyScriptableObject>& /*oldValue*/,
                                           const Handle<EmptyScriptableObject>& newValue) {
    const bool same = ValuesEqual(newValue, _compareTo);
    // Both events fire on every call, so listeners must look at the flag: a match gives
    // _onEquals(true), then _onNotEquals(false).
    _onEquals.Invoke(same);
    _onNotEquals.Invoke(!same);
}

void CompareVariableObject::Describe(TypeBuilder<CompareVariableObject>& type) {
    type.Base<ReferenceBehaviour>()
        .PACTUM_FIELD(_compareTo)
        .PACTUM_FIELD(_onEquals)
        .PACTUM_FIELD(_onNotEquals);
}
