#pragma once

#include "engine/core/Fwd.h"

#include "game/variables/BoolReference.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/ReferenceBehaviour.h"

// Switches haptic feedback on and off from a bool (the settings' switch). Turning it on plays one
// success pattern, so the player feels it is on; that includes each enable while it is on.
class SetHapticsEnabled : public ReferenceBehaviour<bool, BoolVariable, BoolReference> {
public:
    static void Describe(TypeBuilder<SetHapticsEnabled>& type);

protected:
    void Start() override;
    void OnValueChanged(bool oldValue, bool newValue) override;
};
