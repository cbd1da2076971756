/*
 * Turns a percent setting into a mixer group's volume at each reported change.
 */
#include "game/ui/SetAudioVolume.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"

void SetAudioVolume::Describe(TypeBuilder<SetAudioVolume>& type) {
    type.Base<ReferenceBehaviour<int, IntVariable, IntReference>>().PACTUM_FIELD(_group);
}

void SetAudioVolume::OnValueChanged(int /*oldValue*/, int newValue) {
    // The cast to float comes before the division: 45 gives 0.45, where integer division would
    // give 0. A setting of 130 gives 1.
    AudioModule::Current().SetGroupVolume(_group, static_cast<float>(std::clamp(newValue, 0, 100)) / 100.0f);
}
