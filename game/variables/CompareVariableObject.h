#pragma once

#include "engine/core/Handle.h"
#include "engine/data/SceneEvent.h"

#include "game/variables/EmptyScriptableObjectVariable.h"
#include "game/variables/Reference.h"
#include "game/variables/ReferenceBehaviour.h"

// Tells whether its reference names the marker asset _compareTo: on every call (the initial one
// included) _onEquals(same) and then _onNotEquals(!same). A destroyed asset counts as none.
class CompareVariableObject
    : public ReferenceBehaviour<Handle<EmptyScriptableObject>, EmptyScriptableObjectVariable,
                                Reference<Handle<EmptyScriptableObject>, EmptyScriptableObjectVariable>> {
public:
    static void Describe(TypeBuilder<CompareVariableObject>& type);
    // Serialized fields, after the inherited ones.
    Handle<EmptyScriptableObject> _compareTo;
    SceneEvent<bool> _onEquals;
    SceneEvent<bool> _onNotEquals;

protected:
    void OnValueChanged(const Handle<EmptyScriptableObject>& oldValue,
                        const Handle<EmptyScriptableObject>& newValue) override;
};
