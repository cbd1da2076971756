#pragma once

#include "game/dialogue/DialogueEvilMeter.h"
#include "game/rewards/DooberSpawner.h"

// Sends evil or good icons to the evil meter shown now (found through `_evilMeter`); the meter's bar
// moves when one lands. With no meter shown, nothing is sent.
class DialogueEvilMeterDooberSpawner : public DooberSpawner {
public:
    // Serialized field.
    DialogueEvilMeterVariable* _evilMeter = nullptr;

protected:
    RectTransform* Target() override;
    void OnComplete() override;

private:
    DialogueEvilMeter* Meter() const;
};
