/*
 * Steps a percent setting through fixed stops and writes it back through the inherited reference,
 * whose change callback redraws the label.
 */
#include "game/ui/AudioVolumeButton.h"

#include "engine/core/Format.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"

void AudioVolumeButton::Describe(TypeBuilder<AudioVolumeButton>& type) {
    type.Base<ReferenceBehaviour<int, IntVariable, IntReference>>()
        .PACTUM_FIELD(_label)
        .PACTUM_FIELD(_format)
        .PACTUM_METHOD(Cycle);
}

void AudioVolumeButton::Cycle() {
    const int volume = Value();
    // Values between the stops fall to the next lower one: 80 gives 50, 30 gives 0, and 0 or less
    // gives 100.
    SetValue(volume > 50 ? 50 : volume > 0 ? 0 : 100);
}

void AudioVolumeButton::OnValueChanged(int /*oldValue*/, int newValue) {
    if (Text* label = _label.Get()) {
        label->SetText(Format(_format, newValue));
    }
}
