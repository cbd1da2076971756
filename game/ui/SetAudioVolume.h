#pragma once

#include "engine/audio/AudioModule.h"
#include "engine/core/Fwd.h"

#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"
#include "game/variables/ReferenceBehaviour.h"

// Sets one mixer group's volume from a saved setting in percent (0 silent .. 100 full; values
// outside are clamped). It follows the setting for as long as it lives, also while its object is
// inactive, so a settings panel that is closed still holds the volume.
class SetAudioVolume : public ReferenceBehaviour<int, IntVariable, IntReference> {
public:
    static void Describe(TypeBuilder<SetAudioVolume>& type);
    // Serialized field, after the reference.
    AudioGroup _group = AudioGroup::Effects;

protected:
    UpdateMode GetUpdateMode() const override { return UpdateMode::WhileAlive; }
    void OnValueChanged(int oldValue, int newValue) override;
};
