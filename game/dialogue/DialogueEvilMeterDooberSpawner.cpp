#include "game/dialogue/DialogueEvilMeterDooberSpawner.h"

DialogueEvilMeter* DialogueEvilMeterDooberSpawner::Meter() const {
    return _evilMeter != nullptr ? _evilMeter->Value().Get() : nullptr;
}

RectTransform* DialogueEvilMeterDooberSpawner::Target() {
    DialogueEvilMeter* meter = Meter();
    return meter != nullptr ? meter->DooberTarget() : nullptr;
}

void DialogueEvilMeterDooberSpawner::OnComplete() {
    if (DialogueEvilMeter* meter = Meter()) {
        meter->UpdateFillBar();
    }
}
