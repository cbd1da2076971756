#pragma once

#include "engine/data/SceneEvent.h"

#include "game/variables/BoolReference.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/ReferenceChangeListener.h"

// _onChange(new), then _onChangeInverted(!new), then _onChangeToTrue or _onChangeToFalse; the old
// value is not looked at, so the initial call fires all three too.
class BoolChangeListener : public ReferenceChangeListener<bool, BoolVariable, BoolReference> {
public:
    static void Describe(TypeBuilder<BoolChangeListener>& type);
    // Serialized fields, after the inherited ones.
    SceneEvent<bool> _onChangeInverted;
    SceneEvent<> _onChangeToTrue;
    SceneEvent<> _onChangeToFalse;

protected:
    void OnValueChanged(bool oldValue, bool newValue) override;
};
