#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"

#include "game/variables/BoolReference.h"

// Forwards a bool reference to scene events while enabled: at once when enabled (as a change from
// false), then on every change. Each call invokes _onChange(new) and then _onValueChangedToTrue or
// _onValueChangedToFalse; the old value is not looked at.
class BoolChangeEvent : public Component {
public:
    static void Describe(TypeBuilder<BoolChangeEvent>& type);
    // Serialized fields.
    BoolReference _variable;
    SceneEvent<bool> _onChange;
    SceneEvent<> _onValueChangedToTrue;
    SceneEvent<> _onValueChangedToFalse;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnValueChanged(bool oldValue, bool newValue);
};
