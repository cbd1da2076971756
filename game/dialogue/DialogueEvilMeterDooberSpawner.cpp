/*
 * Gives the base spawner its target and its landing action from the evil meter that the shared
 * variable holds.
 */
#include "game/dialogue/DialogueEvilMeterDooberSpawner.h"

#include "engine/data/TypeBuilder.h"

DialogueEvilMeter* DialogueEvilMeterDooberSpawner::Meter() const {
    return _evilMeter != nullptr ? _evilMeter->Value().Get() : nullptr;
}

RectTransform* DialogueEvilMeterDooberSpawner::Target() {
    DialogueEvilMeter* meter = Meter();
    return meter != nullptr ? meter->DooberTarget() : nullptr;
}

void DialogueEvilMeterDooberSpawner::OnComplete() {
    // The meter is looked up again instead of being kept from Target, since it may be gone by the
    // time the icon lands.
    if (DialogueEvilMeter* meter = Meter()) {
        meter->UpdateFillBar();
    }
}

void DialogueEvilMeterDooberSpawner::Describe(TypeBuilder<DialogueEvilMeterDooberSpawner>& type) {
    type.PACTUM_FIELD(_prefab).PACTUM_FIELD(_source).PACTUM_FIELD(_evilMeter).PACTUM_METHOD(Spawn);
}
