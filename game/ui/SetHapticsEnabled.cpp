/*
 * Forwards a bool to the haptics service, at start and at each reported change.
 */
#include "game/ui/SetHapticsEnabled.h"

#include "engine/data/TypeBuilder.h"
#include "engine/services/Haptics.h"

void SetHapticsEnabled::Describe(TypeBuilder<SetHapticsEnabled>& type) {
    type.Base<ReferenceBehaviour<bool, BoolVariable, BoolReference>>();
}

void SetHapticsEnabled::Start() {
    ReferenceBehaviour::Start();
    // Applies the current value directly, after the base start step, without adding a success
    // pattern of its own.
    Haptics::SetHapticsActive(Value());
}

void SetHapticsEnabled::OnValueChanged(bool /*oldValue*/, bool newValue) {
    Haptics::SetHapticsActive(newValue);
    if (newValue) {
        Haptics::PlaySuccess();
    }
}
