#pragma once

#include "engine/core/Fwd.h"

#include "game/dialogue/DialogueEvilMeter.h"
#include "game/rewards/DooberSpawner.h"

// Sends evil or good icons to the evil meter shown now (found through `_evilMeter`); the meter's bar
// moves when one lands. With no meter shown, nothing is sent.
class DialogueEvilMeterDooberSpawner : public DooberSpawner {
public:
    static void Describe(TypeBuilder<DialogueEvilMeterDooberSpawner>& type);
    // Serialized field.
    DialogueEvilMeterVariable* _evilMeter = nullptr;

protected:
    RectTransform* Target() override;
    void OnComplete() override;

private:
    DialogueEvilMeter* Meter() const;
};
